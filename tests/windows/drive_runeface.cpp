// Drives runeface.exe as a user would, from outside, through the system's windows: answers the
// account dialog, opens and closes the About box, the subset editor, the colour popup and the
// system's file, font and colour dialogs, applies the current font, reads the result, removes the
// generated emoticons and closes the program. Every step waits for what it needs with a deadline, never for a fixed time.
// Usage: drive-runeface RUNEFACE.EXE EMOTICON-FOLDER ACCOUNT-ID [--pause-for-pictures]
// With --pause-for-pictures it stops at the account dialog, the About box, the subset editor and
// the main window after Apply with its colour popup open: it prints "picture NAME WxH+X+Y", the
// window's place on the screen, and waits for a line on its input (the picture taken) to go on.
#include "platform/win32/windows_headers.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "res/resource_ids.h"

namespace {

using namespace std::chrono_literals;
namespace ids = rf::res;

// Wine on a busy machine can take long to start; generous, since only a fault runs into them.
constexpr auto kStartDeadline = 180s;
constexpr auto kStepDeadline = 120s;
// How long a look at the windows waits on the program before it looks again, in milliseconds.
constexpr DWORD kLookAgain = 50;

struct Program {
  PROCESS_INFORMATION process{};
  ~Program() {
    if (process.hProcess != nullptr) {
      if (::WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) ::TerminateProcess(process.hProcess, 99);
      ::CloseHandle(process.hProcess);
      ::CloseHandle(process.hThread);
    }
  }
};

std::string Utf8(const std::wstring& text) {
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
  return bytes;
}

std::wstring TextOf(HWND window) {
  // WM_GETTEXT itself: GetWindowTextW of another process's control gives only its first text. The
  // system carries the text across the processes.
  std::wstring text(65536, L'\0');
  DWORD_PTR copied = 0;
  if (!::SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG, 10000,
                             &copied)) {
    return {};
  }
  text.resize(static_cast<std::size_t>(copied));
  return text;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  ::GetClassNameW(window, name, 64);
  return name;
}

std::vector<HWND> DialogsOf(DWORD processId) {
  struct Search {
    DWORD processId;
    std::vector<HWND> found;
  } search{processId, {}};
  ::EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto& s = *reinterpret_cast<Search*>(data);
        DWORD owner = 0;
        ::GetWindowThreadProcessId(window, &owner);
        if (owner == s.processId && ::IsWindowVisible(window) && ClassOf(window) == L"#32770") s.found.push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The texts of a message box: its static controls, joined.
std::wstring MessageTextOf(HWND box) {
  std::wstring text;
  for (HWND child = ::GetWindow(box, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (::lstrcmpiW(ClassOf(child).c_str(), L"Static") != 0) continue;
    const std::wstring part = TextOf(child);
    if (part.empty()) continue;
    if (!text.empty()) text += L"\n";
    text += part;
  }
  return text;
}

[[noreturn]] void Fail(const std::string& what, DWORD processId) {
  std::cerr << "drive-runeface: " << what << "\n  windows of the program:\n";
  for (HWND dialog : DialogsOf(processId)) {
    std::cerr << "  - \"" << Utf8(TextOf(dialog)) << "\": " << Utf8(MessageTextOf(dialog)) << "\n";
  }
  std::exit(1);
}

// Looks for the window until `find` gives one, the program ends or the deadline passes. Another
// process's windows give nothing to wait on (Wine delivers no window events across processes), so
// between looks the wait is on the program's own end, which also stops the waiting at once.
HWND WaitFor(const std::function<HWND()>& find, std::chrono::seconds deadline, const std::string& what, DWORD processId,
             HANDLE process) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  for (;;) {
    if (const HWND window = find()) return window;
    if (std::chrono::steady_clock::now() >= end) Fail("no " + what + " within the deadline", processId);
    if (::WaitForSingleObject(process, kLookAgain) == WAIT_OBJECT_0)
      Fail("the program ended while waiting for " + what, processId);
  }
}

void Click(HWND dialog, int id) {
  // Posted, not sent: the command may open a modal window, which would hold a sent message.
  ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

int CountFiles(const std::wstring& pattern) {
  WIN32_FIND_DATAW data{};
  const HANDLE search = ::FindFirstFileW(pattern.c_str(), &data);
  if (search == INVALID_HANDLE_VALUE) return 0;
  int count = 0;
  do {
    ++count;
  } while (::FindNextFileW(search, &data));
  ::FindClose(search);
  return count;
}

bool StartsWith(const std::wstring& text, const std::wstring& start) { return text.rfind(start, 0) == 0; }

// The program file's own resources: its version, its icons and its manifest.
void CheckResources(const std::wstring& program) {
  DWORD ignored = 0;
  std::vector<char> info(::GetFileVersionInfoSizeW(program.c_str(), &ignored));
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT size = 0;
  if (info.empty() || !::GetFileVersionInfoW(program.c_str(), 0, static_cast<DWORD>(info.size()), info.data()) ||
      !::VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &size) || fixed == nullptr) {
    std::cerr << "drive-runeface: the program has no version resource\n";
    std::exit(1);
  }
  std::cout << "version: " << HIWORD(fixed->dwFileVersionMS) << "." << LOWORD(fixed->dwFileVersionMS) << "."
            << HIWORD(fixed->dwFileVersionLS) << "." << LOWORD(fixed->dwFileVersionLS) << std::endl;
  if (fixed->dwFileVersionMS != MAKELONG(9, 1) || fixed->dwFileVersionLS != 0) {
    std::cerr << "drive-runeface: the program's version is not 1.9.0.0\n";
    std::exit(1);
  }
  const HMODULE file = ::LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  bool complete = file != nullptr && ::FindResourceW(file, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24)) != nullptr;
  for (const int icon : {ids::IDR_MAINFRAME, ids::IDI_BOLD, ids::IDI_ITALIC}) {
    complete = complete && ::FindResourceW(file, MAKEINTRESOURCEW(icon), MAKEINTRESOURCEW(14)) != nullptr;
  }
  if (file != nullptr) ::FreeLibrary(file);
  if (!complete) {
    std::cerr << "drive-runeface: the program lacks its manifest or an icon\n";
    std::exit(1);
  }
}

}  // namespace

int wmain(int argc, wchar_t* argv[]) {
  if (argc < 4) {
    std::cerr << "usage: drive-runeface RUNEFACE.EXE EMOTICON-FOLDER ACCOUNT-ID [--pause-for-pictures]\n";
    return 2;
  }
  // Paths as the system writes them, whatever the caller used.
  const auto systemPath = [](std::wstring path) {
    for (wchar_t& c : path) {
      if (c == L'/') c = L'\\';
    }
    return path;
  };
  const std::wstring program = systemPath(argv[1]);
  const std::wstring folder = systemPath(argv[2]);
  const std::wstring account = argv[3];
  const bool pause = argc > 4 && std::wstring(argv[4]) == L"--pause-for-pictures";
  // The windows' places in the screen's own pixels, whatever the DPI.
  if (pause) ::SetProcessDPIAware();
  // For a picture: the window drawn, its place (with `also`, the box round both) told, and a line
  // on the input awaited.
  const auto pictureOf = [pause](const char* name, HWND window, HWND also = nullptr) {
    if (!pause) return;
    for (HWND shown : {window, also}) {
      if (shown == nullptr) continue;
      ::RedrawWindow(shown, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
      DWORD_PTR ignored = 0;
      ::SendMessageTimeoutW(shown, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &ignored);
    }
    RECT box{};
    ::GetWindowRect(window, &box);
    if (also != nullptr) {
      RECT other{};
      ::GetWindowRect(also, &other);
      ::UnionRect(&box, &box, &other);
    }
    std::cout << "picture " << name << " " << box.right - box.left << "x" << box.bottom - box.top << "+" << box.left << "+"
              << box.top << std::endl;
    std::string line;
    std::getline(std::cin, line);
  };

  CheckResources(program);
  Program runeface;
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  std::wstring commandLine = L"\"" + program + L"\"";
  if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &runeface.process)) {
    const DWORD error = ::GetLastError();
    std::cerr << "drive-runeface: cannot start " << Utf8(program) << " (error " << error << ")\n";
    return 1;
  }
  const DWORD pid = runeface.process.dwProcessId;
  const HANDLE process = runeface.process.hProcess;

  const auto accountDialog = [pid] {
    for (HWND dialog : DialogsOf(pid)) {
      if (::GetDlgItem(dialog, ids::IDC_USER_ID) != nullptr && TextOf(dialog) == L"사용자") return dialog;
    }
    return HWND{};
  };
  const auto mainWindow = [pid] {
    for (HWND dialog : DialogsOf(pid)) {
      if (::GetDlgItem(dialog, ids::IDC_APPLY) != nullptr) return dialog;
    }
    return HWND{};
  };
  // A message box: the program's dialog with a Yes or OK button and nothing of its own windows.
  const auto messageBox = [pid](int button) {
    return [pid, button] {
      for (HWND dialog : DialogsOf(pid)) {
        if (::GetDlgItem(dialog, button) != nullptr && ::GetDlgItem(dialog, ids::IDC_APPLY) == nullptr &&
            ::GetDlgItem(dialog, ids::IDC_USER_ID) == nullptr) {
          return dialog;
        }
      }
      return HWND{};
    };
  };
  const auto answer = [&](int button, const std::wstring& expected, const std::string& what) {
    const HWND box = WaitFor(messageBox(button), kStepDeadline, what, pid, process);
    const std::wstring text = MessageTextOf(box);
    std::cout << what << ": " << Utf8(text) << std::endl;
    if (!StartsWith(text, expected)) Fail(what + " says something else", pid);
    Click(box, button);
    return text;
  };

  // The account dialog comes first, over the main window that is not shown yet.
  const HWND user = WaitFor(accountDialog, kStartDeadline, "account dialog", pid, process);
  ::SendMessageW(::GetDlgItem(user, ids::IDC_USER_ID), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(account.c_str()));
  pictureOf("account-dialog", user);
  Click(user, IDOK);
  const HWND main = WaitFor(mainWindow, kStepDeadline, "main window", pid, process);
  std::cout << "main window: \"" << Utf8(TextOf(main)) << "\", face \"" << Utf8(TextOf(::GetDlgItem(main, ids::IDC_FACE_NAME)))
            << "\"" << std::endl;
  if (TextOf(main) != L"Runeface") Fail("the main window has another caption", pid);

  // The About box from the menu, the subset editor and the colour popup, each opened and closed.
  const auto dialogHolding = [pid](int id) {
    return [pid, id] {
      for (HWND dialog : DialogsOf(pid)) {
        if (::GetDlgItem(dialog, id) != nullptr && ::GetDlgItem(dialog, ids::IDC_APPLY) == nullptr) return dialog;
      }
      return HWND{};
    };
  };
  const auto waitGone = [&](HWND window, const std::string& what) {
    WaitFor([&] { return ::IsWindowVisible(window) ? HWND{} : main; }, kStepDeadline, what, pid, process);
  };
  ::PostMessageW(main, WM_COMMAND, MAKEWPARAM(ids::IDM_ABOUTBOX, 0), 0);
  const HWND about = WaitFor(dialogHolding(ids::IDC_VERSION), kStepDeadline, "About box", pid, process);
  const std::wstring version = TextOf(::GetDlgItem(about, ids::IDC_VERSION));
  std::cout << "About box: \"" << Utf8(TextOf(about)) << "\", " << Utf8(version) << std::endl;
  if (version != L"Version 1.9") Fail("the About box shows another version", pid);
  pictureOf("about-box", about);
  Click(about, IDOK);
  waitGone(about, "About box to close");

  // The system's common dialogs: each comes up over the window that opened it and is cancelled.
  const auto commonDialogOf = [pid](HWND owner) {
    return [pid, owner] {
      for (HWND dialog : DialogsOf(pid)) {
        if (dialog != owner && ::GetWindow(dialog, GW_OWNER) == owner && ::GetDlgItem(dialog, IDCANCEL) != nullptr) {
          return dialog;
        }
      }
      return HWND{};
    };
  };
  const auto commonDialog = commonDialogOf(main);
  const auto cancel = [&](HWND dialog, const std::string& what) {
    ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    WaitFor([&] { return ::IsWindow(dialog) ? HWND{} : main; }, kStepDeadline, what + " to close", pid, process);
  };

  Click(main, ids::IDC_EDIT_SUBSET);
  const HWND editor = WaitFor(dialogHolding(ids::IDC_SUBSET_TEXT), kStepDeadline, "subset editor", pid, process);
  const HWND subsetText = ::GetDlgItem(editor, ids::IDC_SUBSET_TEXT);
  const std::size_t subset = TextOf(subsetText).size();
  // The caret at the start and nothing selected, the first line in view: a keystroke replaces nothing.
  const LRESULT selection = ::SendMessageW(subsetText, EM_GETSEL, 0, 0);
  const LRESULT firstLine = ::SendMessageW(subsetText, EM_GETFIRSTVISIBLELINE, 0, 0);
  std::cout << "subset editor: \"" << Utf8(TextOf(editor)) << "\", " << subset << " units, selection " << LOWORD(selection) << "-"
            << HIWORD(selection) << ", first line " << firstLine << std::endl;
  if (subset < 2900) Fail("the subset editor does not show the default subset", pid);
  if (LOWORD(selection) != 0 || HIWORD(selection) != 0 || firstLine != 0) {
    Fail("the subset editor opens with its text selected or scrolled", pid);
  }
  pictureOf("subset-editor", editor);
  // Its file dialog belongs to it: cancelled, the editor is still the modal window over the main
  // window, which stays disabled until the editor closes.
  Click(editor, ids::IDC_SUBSET_LOAD);
  const HWND subsetFiles = WaitFor(commonDialogOf(editor), kStepDeadline, "subset file dialog over the editor", pid, process);
  if (::IsWindowEnabled(editor)) Fail("the subset editor is enabled under its file dialog", pid);
  cancel(subsetFiles, "subset file dialog");
  if (!::IsWindowVisible(editor) || !::IsWindowEnabled(editor)) Fail("the subset editor is gone after its file dialog", pid);
  if (::IsWindowEnabled(main)) Fail("the main window is enabled while the subset editor runs", pid);
  std::cout << "subset file dialog: cancelled; the editor is still modal" << std::endl;
  ::PostMessageW(editor, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  waitGone(editor, "subset editor to close");
  WaitFor([&] { return ::IsWindowEnabled(main) ? main : HWND{}; }, kStepDeadline, "main window enabled again", pid, process);

  ::PostMessageW(main, WM_COMMAND, MAKEWPARAM(ids::IDC_COLOUR_SWATCH, STN_CLICKED),
                 reinterpret_cast<LPARAM>(::GetDlgItem(main, ids::IDC_COLOUR_SWATCH)));
  const HWND popup = WaitFor(dialogHolding(ids::IDC_PALETTE_LOAD), kStepDeadline, "colour popup", pid, process);
  std::cout << "colour popup: " << Utf8(TextOf(::GetDlgItem(popup, ids::IDC_PALETTE_LOAD))) << " "
            << Utf8(TextOf(::GetDlgItem(popup, ids::IDC_PALETTE_CHOOSE))) << std::endl;
  ::PostMessageW(popup, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  waitGone(popup, "colour popup to hide");

  Click(main, ids::IDC_LOAD_FONT_FILE);
  const HWND files = WaitFor(commonDialog, kStepDeadline, "font file dialog", pid, process);
  // The file type list (the system's control 0x470) starts on the first filter.
  const std::wstring filter = TextOf(::GetDlgItem(files, 0x470));
  std::cout << "font file dialog: \"" << Utf8(TextOf(files)) << "\", " << Utf8(filter) << std::endl;
  if (filter != L"모든 파일 (*.*)") Fail("the font file dialog shows other filters", pid);
  cancel(files, "font file dialog");

  Click(main, ids::IDC_CHOOSE_FONT);
  const HWND fonts = WaitFor(commonDialog, kStepDeadline, "font dialog", pid, process);
  std::cout << "font dialog: \"" << Utf8(TextOf(fonts)) << "\"" << std::endl;
  cancel(fonts, "font dialog");

  ::PostMessageW(main, WM_COMMAND, MAKEWPARAM(ids::IDC_COLOUR_SWATCH, STN_CLICKED),
                 reinterpret_cast<LPARAM>(::GetDlgItem(main, ids::IDC_COLOUR_SWATCH)));
  const HWND again = WaitFor(dialogHolding(ids::IDC_PALETTE_CHOOSE), kStepDeadline, "colour popup", pid, process);
  ::PostMessageW(again, WM_COMMAND, MAKEWPARAM(ids::IDC_PALETTE_CHOOSE, STN_CLICKED),
                 reinterpret_cast<LPARAM>(::GetDlgItem(again, ids::IDC_PALETTE_CHOOSE)));
  const HWND colours = WaitFor(commonDialog, kStepDeadline, "colour chooser", pid, process);
  std::cout << "colour chooser: \"" << Utf8(TextOf(colours)) << "\"" << std::endl;
  if (::IsWindowVisible(again)) Fail("the colour popup stays over the colour chooser", pid);
  cancel(colours, "colour chooser");

  const std::wstring before = folder + L"\\_QV!*.bmp";
  const int foreign = CountFiles(folder + L"\\*.bmp") - CountFiles(before);

  Click(main, ids::IDC_APPLY);
  answer(IDYES, L"현재 글꼴을 적용 하시겠습니까?", "question before apply");
  const HWND result = WaitFor(messageBox(IDOK), kStepDeadline, "result of apply", pid, process);
  const std::wstring applied = MessageTextOf(result);
  std::cout << "result of apply: " << Utf8(applied) << std::endl;
  // Under Wine no face draws three of the default characters, and "/" is left out by default.
  if (!StartsWith(applied, L"2905개가 적용되었습니다.") && !StartsWith(applied, L"2906개중 2902개가 적용되었습니다.")) {
    Fail("apply says something else", pid);
  }
  const int pictures = CountFiles(before);
  std::cout << "pictures written: " << pictures << std::endl;
  if (pictures < 2902) Fail("too few pictures were written", pid);
  Click(result, IDOK);
  WaitFor([&] { return ::IsWindow(result) ? HWND{} : main; }, kStepDeadline, "result box to close", pid, process);

  if (pause) {
    // The colour popup open under its swatch, for the picture.
    ::PostMessageW(main, WM_COMMAND, MAKEWPARAM(ids::IDC_COLOUR_SWATCH, STN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(main, ids::IDC_COLOUR_SWATCH)));
    const HWND shown = WaitFor(dialogHolding(ids::IDC_PALETTE_LOAD), kStepDeadline, "colour popup", pid, process);
    pictureOf("main-window", main, shown);
    ::PostMessageW(shown, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    waitGone(shown, "colour popup to hide");
  }

  Click(main, ids::IDC_REMOVE);
  answer(IDYES, L"이모티콘 글꼴을 삭제하시겠습니까?", "question before remove");
  answer(IDOK, L"삭제 완료", "result of remove");
  if (const int left = CountFiles(before); left != 0) Fail(std::to_string(left) + " generated pictures are left", pid);
  if (const int kept = CountFiles(folder + L"\\*.bmp"); kept != foreign) Fail("the other emoticons' pictures changed", pid);

  // The close box sends Cancel; the program ends with its window.
  ::PostMessageW(main, WM_CLOSE, 0, 0);
  if (::WaitForSingleObject(process, static_cast<DWORD>(std::chrono::milliseconds(kStepDeadline).count())) != WAIT_OBJECT_0) {
    Fail("the program did not end after its window was closed", pid);
  }
  DWORD exitCode = 1;
  ::GetExitCodeProcess(process, &exitCode);
  std::cout << "program ended with " << exitCode << std::endl;
  return exitCode == 0 ? 0 : 1;
}
