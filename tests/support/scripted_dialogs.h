/*
 * Stands in for the user at the file, font and colour dialogs. A call first records its arguments,
 * then takes the front answer of that dialog's own queue, so tests fill the queues beforehand and
 * read the records afterwards. An empty queue answers as a cancelled dialog does, without
 * blocking.
 */
#pragma once
// Common dialogs for tests: answers given in advance, and what each dialog was shown with.
#include <deque>
#include <optional>
#include <vector>

#include "platform/common_dialogs.h"

namespace rf::test {

class ScriptedDialogs final : public CommonDialogs {
 public:
  std::optional<std::filesystem::path> OpenFile(std::u16string_view filter, const std::filesystem::path& initialFolder) override {
    filters.emplace_back(filter);
    openedIn.push_back(initialFolder);
    // A queued nullopt uses up a turn: with {nullopt, a}, the first call is cancelled, the second
    // gives a and the third is cancelled again.
    if (files.empty()) return std::nullopt;
    auto answer = files.front();
    files.pop_front();
    return answer;
  }

  std::optional<std::filesystem::path> SaveFile(std::u16string_view filter, const std::filesystem::path& initialFolder,
                                                std::u16string_view defaultExtension) override {
    // The three records grow together, so the same index in saveFilters, savedIn and
    // saveExtensions means the same call.
    saveFilters.emplace_back(filter);
    savedIn.push_back(initialFolder);
    saveExtensions.emplace_back(defaultExtension);
    if (saveFiles.empty()) return std::nullopt;
    auto answer = saveFiles.front();
    saveFiles.pop_front();
    return answer;
  }

  std::optional<gdi::LOGFONTW> ChooseFont(const gdi::LOGFONTW* initial) override {
    // Copies the font, as the caller's pointer may not outlive the call; a null one is kept as
    // nullopt, so indexes still match calls.
    startedFrom.push_back(initial != nullptr ? std::optional<gdi::LOGFONTW>(*initial) : std::nullopt);
    if (fonts.empty()) return std::nullopt;
    auto answer = fonts.front();
    fonts.pop_front();
    return answer;
  }

  std::optional<gdi::COLORREF> ChooseColour(gdi::COLORREF initial) override {
    colourStartedFrom.push_back(initial);
    if (colours.empty()) return std::nullopt;
    auto answer = colours.front();
    colours.pop_front();
    return answer;
  }

  std::deque<std::optional<std::filesystem::path>> files;  // nullopt: cancelled
  std::deque<std::optional<std::filesystem::path>> saveFiles;
  std::deque<std::optional<gdi::LOGFONTW>> fonts;
  std::deque<std::optional<gdi::COLORREF>> colours;
  std::vector<gdi::COLORREF> colourStartedFrom;
  std::vector<std::u16string> filters;
  std::vector<std::filesystem::path> openedIn;
  std::vector<std::u16string> saveFilters;
  std::vector<std::filesystem::path> savedIn;
  std::vector<std::u16string> saveExtensions;
  std::vector<std::optional<gdi::LOGFONTW>> startedFrom;
};

}  // namespace rf::test
