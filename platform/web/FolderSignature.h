// What the files of one folder look like now (names, sizes, modification times), so a caller
// can tell cheaply whether anything in it was written since it last looked.
#pragma once

#include <string>

namespace unbroken {

// The files directly in `folder`, one line each; empty when the folder cannot be read.
std::string FolderSignature(const std::string& folder);

}  // namespace unbroken
