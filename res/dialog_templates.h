#pragma once
// The program's dialog and menu templates, as data for the dialog layer.
#include <span>

#include "platform/dialog/dialog_template.h"

namespace rf::res {

// The template of dialog `id` (an IDD_ number of resource_ids.h); an empty one for a number
// that has none.
const dlg::DialogTemplate& DialogTemplateOf(int id);
// Every window's template.
std::span<const dlg::DialogTemplate> DialogTemplates();

}  // namespace rf::res
