/*
 * Decodes a stage code given as an argument or on standard input and saves its text among the
 * player's own stages. MyStages::Save comes last, so a bad command line, a bad code or a taken
 * name ends the command before a stage is written.
 */
#include "app/ImportCommand.hpp"

#include <istream>
#include <iterator>
#include <ostream>

#include "app/CommandArguments.hpp"
#include "editor/ShareCode.hpp"
#include "platform/Storage.hpp"
#include "progress/MyStages.hpp"

namespace pobbin {

namespace {
constexpr const char* USAGE = "usage: pobbin import CODE|- [--name NAME] [--data-dir DIR]";

struct ImportArgs {
    std::string code;
    std::string name;
    std::string dataDir;
};

bool Parse(const std::vector<std::string>& args, ImportArgs& o, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--data-dir") {
            if (!TakeDataDir(args, i, o.dataDir, error)) return false;
        } else if (args[i] == "--name") {
            if (i + 1 >= args.size()) return error = "--name needs a name", false;
            o.name = args[++i];
            if (std::string fault = MyStages::NameFault(o.name); !fault.empty()) return error = "--name: " + fault, false;
        } else if (args[i] == "-" && o.code.empty()) {
            // Only the first dash means standard input; once a code is set, a further one goes to
            // TakeFile like other words.
            o.code = "-";
        } else if (!TakeFile(args[i], o.code, "one code at a time", error)) {
            return false;
        }
    }
    if (o.code.empty()) return error = "no code given", false;
    return true;
}

std::string ReadCode(const std::string& arg, std::istream& in) {
    if (arg != "-") return arg;
    std::string code;
    char buffer[4096];
    // A short last block sets the stream's fail state but still counts in gcount, so it is
    // appended and the next read ends the loop. Reading also stops once the text is longer than
    // MAX_CODE_CHARS, which bounds the memory used and leaves an overlong code over the limit
    // instead of cut to fit.
    while (code.size() <= ShareCode::MAX_CODE_CHARS && in.read(buffer, sizeof buffer).gcount() > 0)
        code.append(buffer, static_cast<std::size_t>(in.gcount()));
    return code;
}
}  // namespace

int RunImportCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    ImportArgs o;
    std::string error;
    if (!Parse(args, o, error)) {
        err << "pobbin import: " << error << "\n" << USAGE << "\n";
        return 2;
    }
    auto decoded = ShareCode::Decode(ReadCode(o.code, in), error);
    if (!decoded) {
        err << "pobbin import: " << error << "; nothing was imported\n";
        return 2;
    }
    // This must come before DataFolder() is asked on the next line, or the option would not decide
    // where the stage goes.
    if (!o.dataDir.empty()) Storage::SetDataFolder(o.dataDir);
    const MyStages mine(Storage::DataFolder());
    // A name taken from the code goes through FreeName, while one given with --name is used as it
    // stands, so asking for a taken name ends in the refusal below.
    const std::string name = o.name.empty() ? mine.FreeName(MyStages::NameFrom(decoded->stage.name)) : o.name;
    if (mine.Has(name)) {  // a stage of the player's own is never written over by a paste
        err << "pobbin import: you have a stage named \"" << name << "\" already; nothing was imported\n";
        return 1;
    }
    if (!mine.Save(name, decoded->text, error)) {
        err << "pobbin import: " << error << "\n";
        return 1;
    }
    out << "imported \"" << name << "\" as " << mine.PathOf(name).string() << "\n";
    return 0;
}

}  // namespace pobbin
