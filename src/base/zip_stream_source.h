#pragma once

#include "base/zip_archive.h"

#include <zip.h>

namespace vorax {

// libzip sources over an archive input or output; the source keeps a reference to `archive`,
// which must outlive it. Throw TZipError when libzip refuses them.
zip_t* OpenArchive(TArchiveInput& archive);
zip_t* CreateArchive(TArchiveOutput& archive);

} // namespace vorax
