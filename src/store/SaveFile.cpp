#include "store/SaveFile.h"

namespace Treewright {
class BplusTreeBytes {};
}

namespace Orlindel::Tallybook {

// Placeholder bodies while the store lands; the API above is final.
void SaveFile::SetNamelessUnlockHook(UnlockHook) {}
SaveFile::SaveFile(const std::string& filename) : SaveFile(filename, "") {}
SaveFile::SaveFile(const std::string& filename, const std::string& path) : SaveFile(filename, path, nullptr) {}
SaveFile::SaveFile(const std::string&, const std::string&, std::shared_ptr<Treewright::FileSystem>) {}
SaveFile::~SaveFile() = default;
void SaveFile::Delete(const std::string&) {}
bool SaveFile::HasKey(const std::string&) { return false; }
std::optional<std::vector<std::string>> SaveFile::GetKeys() { return std::nullopt; }
void SaveFile::Close() {}
void SaveFile::ReOpen() {}
void SaveFile::DeleteSaveFile(const std::string&) {}
void SaveFile::DeleteSaveFile(const std::string&, const std::string&) {}
void SaveFile::DeleteSaveFile(const std::string&, const std::string&, Treewright::FileSystem&) {}
std::vector<std::string> SaveFile::GetSaveFileList() { return {}; }
std::vector<std::string> SaveFile::GetSaveFileList(const std::string&) { return {}; }
std::vector<std::string> SaveFile::GetSaveFileList(const std::string&, Treewright::FileSystem&) { return {}; }
void SaveFile::OpenSaveFile(const std::string&, const std::string&) {}
void SaveFile::logClosed(const char*) const {}
void SaveFile::runUnlockHook(const std::string&, const std::string&) {}
void SaveFile::storeText(const std::string&, const std::string&) {}
std::optional<std::string> SaveFile::loadText(const std::string&) { return std::nullopt; }
void SaveFile::commitOrRollBack(const std::function<void()>&) {}

} // namespace Orlindel::Tallybook
