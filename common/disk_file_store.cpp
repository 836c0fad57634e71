/*
 * Keeps FileStore's files on the local disk. A read gives the whole file, or nothing when no
 * regular file is at the path. A write goes to a numbered temporary file beside the target, which
 * is then renamed over it. diskFiles returns one shared instance.
 */
#include <atomic>
#include <fstream>
#include <iterator>
#include <system_error>

#include "common/file_store.h"
#include "common/utf8_path.h"

namespace common {
namespace {

namespace fs = std::filesystem;

// Beside the target, so that putting it in place is a rename within one folder; the number
// keeps two writers of one process apart.
fs::path temporaryBeside(const fs::path& target) {
    // Atomic, so two threads of the process never draw the same number.
    static std::atomic<unsigned> counter{0};
    fs::path temporary = target;
    temporary += ".~" + std::to_string(counter++) + ".tmp";
    return temporary;
}

class DiskFileStore final : public FileStore {
public:
    std::optional<std::string> readFile(const std::string& path) override {
        const auto fsPath = pathFromUtf8(path);
        std::error_code error;
        // A missing path, a folder or a failed check all count as no file; only a file that is
        // there but cannot be opened throws.
        if (!fs::is_regular_file(fsPath, error)) return std::nullopt;
        std::ifstream in(fsPath, std::ios::binary);
        if (!in) throw FileReadError(path);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    bool writeFile(const std::string& path, const std::string& bytes) override {
        const auto fsPath = pathFromUtf8(path);
        std::error_code error;
        if (fs::is_directory(fsPath, error)) return false;
        const fs::path temporary = temporaryBeside(fsPath);
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            out.flush();
            // Covers both write and flush; on failure the temporary is removed before the target
            // is touched.
            if (!out) {
                fs::remove(temporary, error);
                return false;
            }
        }
        fs::rename(temporary, fsPath, error);
        if (!error) return true;
        // The rename failed, so the target keeps its former content.
        fs::remove(temporary, error);
        return false;
    }
};

}  // namespace

FileStore& diskFiles() {
    static DiskFileStore store;
    return store;
}

}  // namespace common
