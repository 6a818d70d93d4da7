// A private copy of the example folder for one replay: what an example writes into its root folder (a
// capsule's hand-over file, the crew add-on's records) reaches neither the source tree nor another test's
// run. The files the examples write (listed in the folder's .gitignore) are left out of the copy, so a file
// left behind by a run in the source tree is not read either.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace kestrin_test {

class ExampleFolder {
public:
    ExampleFolder() {
        namespace fs = std::filesystem;
        std::string tmpl = (fs::temp_directory_path() / "kestrin-examples-XXXXXX").string();
        if (mkdtemp(tmpl.data()) == nullptr) return;
        root_ = tmpl;
        const fs::path source = fs::path(KESTRIN_SOURCE_DIR) / "scenarios";
        std::set<fs::path> written;
        std::ifstream ignore(source / ".gitignore");
        for (std::string line; std::getline(ignore, line);)
            if (!line.empty() && line[0] == '/') written.insert(source / line.substr(1));
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(source, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            if (written.count(it->path()) != 0) continue;
            const fs::path target = fs::path(root_) / fs::relative(it->path(), source);
            if (it->is_directory())
                fs::create_directories(target, ec);
            else
                fs::copy_file(it->path(), target, ec);
        }
    }
    ~ExampleFolder() {
        std::error_code ec;
        if (!root_.empty()) std::filesystem::remove_all(root_, ec);
    }
    ExampleFolder(const ExampleFolder &) = delete;
    ExampleFolder &operator=(const ExampleFolder &) = delete;

    // The copy of an example file; empty when the copy could not be made.
    std::string path(const std::string &file) const { return root_.empty() ? root_ : root_ + "/" + file; }

private:
    std::string root_;
};

}  // namespace kestrin_test
