#pragma once

#include <filesystem>

namespace vorax {

class TEditorWindow;

// Shows every form of the open project and the attachment page, saving each as a PNG in `folder`
// (paths printed as "screenshot PATH"), runs the whole-project check ("check: ..."), saves, and in
// local mode uploads. Returns the program's exit code.
int WalkProject(TEditorWindow& window, const std::filesystem::path& folder);

} // namespace vorax
