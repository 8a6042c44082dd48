// The dialog layer on Qt: the window's menu.
#include <QAction>

#include "platform/dialog/qt/dialog_impl.h"

namespace rf {

bool CDialog::HasMenuItem(int command) const { return impl_->MenuAction(command) != nullptr; }

bool CDialog::IsMenuItemChecked(int command) const {
  const QAction* action = impl_->MenuAction(command);
  return action != nullptr && action->isChecked();
}

void CDialog::CheckMenuItem(int command, bool checked) {
  if (QAction* action = impl_->MenuAction(command)) {
    // Qt ignores setChecked() on an action that is not checkable, so this must come first; the
    // action stays checkable even when its mark is cleared.
    action->setCheckable(true);
    action->setChecked(checked);
  }
}

}  // namespace rf
