/*
 * Checks that a TextMessage renders in English without a catalogue and in German with one, and
 * that a Text label is translated only when it is drawn. The tests read the compiled catalogues
 * from the build folder and are skipped where these are absent. A message keeps its sentence and
 * arguments apart until Render(), so the same object serves both languages.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Translations.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/TextMessage.hpp"
#include "platform/ui/UiDrawList.hpp"
#include "tests/platform/ui/UiTestScene.hpp"

using namespace pobbin;

namespace {

const std::filesystem::path LOCALE = std::filesystem::path(POBBIN_BINARY_DIR) / "data" / "locale";

// Loads the German catalogue. A failed load is reported as a test failure, so callers run
// SKIP_WITHOUT_CATALOGUES() first; otherwise a build without catalogues would fail here instead of
// skipping.
Translations German() {
    Translations t;
    t.SetFolder(LOCALE);
    EXPECT_TRUE(t.Use("de"));
    return t;
}

// A build without msgfmt has no catalogues to read.
#define SKIP_WITHOUT_CATALOGUES() \
    if (!std::filesystem::exists(LOCALE / "de" / "LC_MESSAGES" / "pobbin.mo")) GTEST_SKIP() << "no compiled catalogues in " << LOCALE

TEST(TextMessageTest, SentencesAndTheirPiecesAreTranslatedWhole) {
    SKIP_WITHOUT_CATALOGUES();
    const Translations de = German();
    const struct {
        TextMessage message;
        const char* english;
        const char* german;
    } cases[] = {
        {TextMessage("World {0}", {"3"}), "World 3", "Welt 3"},
        {TextMessage("New skin: {0}!", {"Frog"}), "New skin: Frog!", "Neuer Skin: Frosch!"},
        {TextMessage::Counted("Collect {0} more medal to unlock!", "Collect {0} more medals to unlock!", 1),
         "Collect 1 more medal to unlock!", "Sammle noch 1 Medaille zum Freischalten!"},
        {TextMessage::Counted("Collect {0} more medal to unlock!", "Collect {0} more medals to unlock!", 5),
         "Collect 5 more medals to unlock!", "Sammle noch 5 Medaillen zum Freischalten!"},
        // A piece that is a sentence of its own is translated as one.
        {TextMessage("Unlocked: {0}", {TextMessage("Finish stage {0}-{1}", {"1", "3"})}), "Unlocked: Finish stage 1-3",
         "Freigeschaltet: Schaffe Level 1-3"},
        {TextMessage("no such sentence {0}", {"Play"}), "no such sentence Play", "no such sentence Spielen"},
    };
    // Arguments are looked up as well as the sentence: "Frog" becomes "Frosch", and "Play" becomes
    // "Spielen" even inside a sentence the catalogue lacks. Counted messages pick singular or
    // plural by the number, which also fills {0}.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.english);
        EXPECT_EQ(c.message.Render(nullptr), c.english);
        EXPECT_EQ(c.message.Render(&de), c.german);
    }
}

TEST(TextMessageTest, ALabelIsDrawnInTheLanguageAndKeepsItsEnglishText) {
    SKIP_WITHOUT_CATALOGUES();
    const Translations de = German();
    pobbin::testing::UiScene s;
    Text* label = SceneObject::Create("label", &s.canvasObject->transform())->AddComponent<Text>();
    label->SetMessage("World {0}", {"2"});
    EXPECT_EQ(label->text, "World 2");  // what the game's own code and its tests read
    // Collects a new draw list on each call, so it sees the label's latest state. The label is the
    // only element on the only canvas, hence the first command; std::get throws if that is not
    // text.
    auto drawn = [&] { return std::get<UiText>(CollectUiDrawList(&de).canvases[0].commands[0]).runs[0].text; };
    EXPECT_EQ(drawn(), "Welt 2");
    label->text = "Play";  // a plain text set later replaces the message
    EXPECT_EQ(drawn(), "Spielen");
    // With translation off for this label, the catalogue passed to the draw list is ignored.
    label->translate = false;
    EXPECT_EQ(drawn(), "Play");
    EXPECT_EQ(std::get<UiText>(CollectUiDrawList().canvases[0].commands[0]).runs[0].text, "Play");
}

}  // namespace
