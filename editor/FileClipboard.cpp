/*
 * Serves clipboard requests from a file: a Begin call does its work before it returns and leaves
 * the outcome in answer_, where Take picks it up. Only one answer is held, so a second Begin
 * before Take replaces the first.
 */
#include "editor/FileClipboard.hpp"

#include <utility>

#include "platform/Log.hpp"
#include "platform/Storage.hpp"

namespace pobbin {

void FileClipboard::BeginRead(std::size_t maxChars) {
    Storage::FileRead read = Storage::Read(file_, maxChars);
    if (read.bytes) answer_ = Answer{true, std::move(*read.bytes), ""};
    else if (read.fault == Storage::FileRead::Fault::Missing) answer_ = Answer{false, "", TextMessage("there is no code to paste: put one in {0}", {TextMessage::AsWritten(file_.string())})};
    else answer_ = Answer{false, "", TextMessage::AsWritten(file_.string() + ": " + read.reason)};
}

void FileClipboard::BeginWrite(const std::string& text) {
    Log::Info("editor", "stage code: " + text);  // a player running from a terminal copies it from there
    if (Storage::WriteAtomic(file_, text + "\n")) answer_ = Answer{true, "", TextMessage("written to {0}", {TextMessage::AsWritten(file_.string())})};
    else answer_ = Answer{false, "", TextMessage("it could not be written to {0}", {TextMessage::AsWritten(file_.string())})};
}

// Empties answer_ while handing it over, so a caller that polls gets a result once and then
// nothing until the next Begin.
std::optional<IClipboard::Answer> FileClipboard::Take() { return std::exchange(answer_, std::nullopt); }

}  // namespace pobbin
