#pragma once
// A multi-line edit's text exactly as it was set and typed. Qt's own plain text turns a no-break
// space into a space and the line and paragraph separators into line breaks; the system's edit
// keeps every character.
#include <QString>

class QPlainTextEdit;

namespace rf {

void SetExactText(QPlainTextEdit& edit, const QString& text);
QString ExactText(const QPlainTextEdit& edit);

}  // namespace rf
