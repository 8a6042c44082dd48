#include "platform/dialog/qt/exact_text.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

namespace rf {

namespace {

// Besides the line feed (and CR LF, one break), the characters at which the document starts a
// new block, which then no longer stand in its text.
bool StartsBlock(QChar c) {
  return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar(0xFDD0) || c == QChar(0xFDD1);
}

// A block's state says what began it; a block that the user made with Enter keeps the state of
// a new block, a line feed.
constexpr int kLineFeed = -1;

}  // namespace

void SetExactText(QPlainTextEdit& edit, const QString& text) {
  edit.setPlainText(text);
  QTextBlock block = edit.document()->begin();
  for (qsizetype i = 0; i < text.size() && block.isValid(); ++i) {
    const QChar c = text.at(i);
    if (!StartsBlock(c)) continue;
    const bool crLf = c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n';
    if (crLf) ++i;
    block = block.next();
    if (block.isValid()) block.setUserState(c == u'\n' || crLf ? kLineFeed : c.unicode());
  }
}

QString ExactText(const QPlainTextEdit& edit) {
  QString text;
  for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next()) {
    if (block != edit.document()->begin()) {
      // CR LF was one break; it comes back as a line feed, as from the system's edit.
      text += block.userState() == kLineFeed ? QChar(u'\n') : QChar(block.userState());
    }
    text += block.text();  // as the document holds it: no-break spaces and line separators too
  }
  return text;
}

}  // namespace rf
