#pragma once
// When an account is chosen: offers to back up and take out the account's other
// one-character emoticons, which would compete with the generated ones.
#include "catalogue/catalogue_context.h"

namespace rf {

// False when the check could not be done as the user asked: the folder was busy, the backup
// folder unusable, the catalogue not writable or a picture not movable to the backup folder.
// The user has been told why.
bool CheckExistingEmoticons(const CatalogueContext& context);

}  // namespace rf
