#include <fstream>
#include <iterator>
#include <system_error>

#include "common/file_store.h"
#include "common/utf8_path.h"

namespace common {
namespace {

class DiskFileStore final : public FileStore {
public:
    std::optional<std::string> readFile(const std::string& path) override {
        const auto fsPath = pathFromUtf8(path);
        std::error_code error;
        if (!std::filesystem::is_regular_file(fsPath, error)) return std::nullopt;
        std::ifstream in(fsPath, std::ios::binary);
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    bool writeFile(const std::string& path, const std::string& bytes) override {
        const auto fsPath = pathFromUtf8(path);
        std::error_code error;
        if (std::filesystem::is_directory(fsPath, error)) return false;
        std::ofstream out(fsPath, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        return static_cast<bool>(out);
    }
};

}  // namespace

FileStore& diskFiles() {
    static DiskFileStore store;
    return store;
}

}  // namespace common
