// The drop-down lists of the dialog layer on QComboBox.
#include <QComboBox>

#include "platform/dialog/combo_box.h"
#include "platform/dialog/qt/dialog_impl.h"
#include "platform/dialog/qt/qt_text.h"

namespace rf {

namespace {

// Looks the control up afresh on each call, so no pointer is kept here. The cast gives null both
// for an id without a control and for a control that is not a drop-down list, which is why the
// callers test the result.
QComboBox* ListOf(const CDialog& dialog, int id) { return qobject_cast<QComboBox*>(dialog.Backend().Item(id)); }

}  // namespace

CComboBox::operator bool() const { return ListOf(dialog_, id_) != nullptr; }

int CComboBox::AddString(std::u16string_view text) {
  QComboBox* list = ListOf(dialog_, id_);
  if (list == nullptr) return -1;
  list->addItem(ToQString(text));
  return list->count() - 1;
}

int CComboBox::GetCount() const {
  const QComboBox* list = ListOf(dialog_, id_);
  return list != nullptr ? list->count() : 0;
}

std::u16string CComboBox::GetLBText(int index) const {
  const QComboBox* list = ListOf(dialog_, id_);
  // QComboBox returns an empty text for an index out of range, so no check is needed here.
  return list != nullptr ? ToU16(list->itemText(index)) : std::u16string();
}

void CComboBox::SetItemData(int index, std::intptr_t data) {
  if (QComboBox* list = ListOf(dialog_, id_)) list->setItemData(index, QVariant::fromValue<qintptr>(data));
}

std::intptr_t CComboBox::GetItemData(int index) const {
  const QComboBox* list = ListOf(dialog_, id_);
  // An entry without a value holds an invalid QVariant, which converts to 0. The type asked for
  // matches the qintptr that SetItemData stores.
  return list != nullptr ? list->itemData(index).value<qintptr>() : 0;
}

int CComboBox::GetCurSel() const {
  const QComboBox* list = ListOf(dialog_, id_);
  return list != nullptr ? list->currentIndex() : -1;
}

void CComboBox::SetCurSel(int index) {
  // QComboBox takes -1 as no current entry, so clearing needs no case of its own.
  if (QComboBox* list = ListOf(dialog_, id_)) list->setCurrentIndex(index);
}

}  // namespace rf
