// The export list of every module file: exactly its entry points, nothing the compiler or the standard
// library would otherwise leak (template instances, type information).
#include <elf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The names are kept in a std::set because the comparison below uses std::set_difference, which
// needs both sides sorted.
struct ModuleExports {
    const char *module;
    std::set<std::string> exports;
};

// GoogleTest finds this overload by argument type and prints just the module name for a parameter,
// in place of its raw bytes.
void PrintTo(const ModuleExports &row, std::ostream *os) { *os << row.module; }

// These two shared sets must stay above expectedExports, which copies them during static
// initialisation; within one source file that runs in order of definition.
const std::set<std::string> hulkExports = {"ExitModule", "ovcInit", "ovcExit", "GetModuleVersion", "ModuleDate"};
// No start-up or unload work of their own: the pad plumes and the fairing half.
const std::set<std::string> bareExports = {"ovcInit", "ovcExit", "GetModuleVersion", "ModuleDate"};

// Every module file in the module folder must have a row here.
const ModuleExports expectedExports[] = {
    {"kestrinLR", {"InitModule", "ExitModule", "ovcInit", "ovcExit", "GetModuleVersion", "ModuleDate"}},
    {"kestrinLRUV", hulkExports},
    {"kestrinLRcap", {"InitModule", "ExitModule", "ovcInit", "ovcExit", "GetModuleVersion", "ModuleDate"}},
    {"kestrinRV", {"InitModule", "ExitModule", "ovcInit", "ovcExit", "GetModuleVersion", "ModuleDate"}},
    {"kestrinSR", {"InitModule", "ExitModule", "ovcInit", "ovcExit", "GetModuleVersion", "ModuleDate"}},
    {"kestrinSRUV", hulkExports},
    {"kestrinSRcap", {"InitModule", "ExitModule", "ovcInit", "ovcExit", "GetModuleVersion", "ModuleDate"}},
    {"ZUK7", {"InitModule", "ExitModule", "ovcInit", "ovcExit", "GetModuleVersion", "ModuleDate"}},
    {"ZUK7_f1", bareExports},
    {"plumeventa", bareExports},
    {"plumeventb", bareExports},
    {"plumeventc", bareExports},
};

fs::path moduleDir() { return fs::path(KESTRIN_MODULE_DIR); }

// Copies one structure out of the file image, or returns false and leaves the output alone if it
// does not fit completely.
template <class T>
bool readAt(const std::vector<char> &image, uint64_t offset, T *out) {
    // The offset is compared first so that the unsigned subtraction cannot wrap. With 100 bytes
    // and offset 96, 4 bytes remain, so an 8-byte structure is refused.
    if (offset > image.size() || image.size() - offset < sizeof(T)) return false;
    // A copy is used, not a pointer cast, because an offset taken from the file need not be
    // aligned for T.
    std::memcpy(out, image.data() + offset, sizeof(T));
    return true;
}

// The names of the symbols a 64-bit ELF shared object defines in its dynamic symbol table, global or weak.
// Returns false with a reason when the file is not such an object.
bool definedDynamicSymbols(const fs::path &file, std::set<std::string> *names, std::string *error) {
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration. A file that cannot be opened gives an empty image, which the header check below
    // rejects.
    const std::vector<char> image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Elf64_Ehdr header{};
    if (!readAt(image, 0, &header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64) {
        *error = "not a 64-bit ELF file";
        return false;
    }
    for (unsigned i = 0; i < header.e_shnum; ++i) {
        Elf64_Shdr symtab{};
        // The cast makes the product 64 bits wide. A section header beyond the end of the image
        // ends the search, which then reports that there is no dynamic symbol table.
        if (!readAt(image, header.e_shoff + uint64_t(i) * header.e_shentsize, &symtab)) break;
        if (symtab.sh_type != SHT_DYNSYM) continue;
        Elf64_Shdr strtab{};
        // In a symbol table section, sh_link is the index of the string table that holds its
        // names. That table must lie wholly inside the image, since names are later read from it
        // directly.
        if (!readAt(image, header.e_shoff + uint64_t(symtab.sh_link) * header.e_shentsize, &strtab) ||
            strtab.sh_offset > image.size() || image.size() - strtab.sh_offset < strtab.sh_size) {
            *error = "bad string table";
            return false;
        }
        // An entry size of 0 would divide by zero, so it counts as no symbols. A table of 240
        // bytes with 24-byte entries gives 10.
        const size_t count = symtab.sh_entsize == 0 ? 0 : symtab.sh_size / symtab.sh_entsize;
        // Entry 0 of an ELF symbol table is a reserved null entry, so counting starts at 1.
        for (size_t s = 1; s < count; ++s) {
            Elf64_Sym sym{};
            if (!readAt(image, symtab.sh_offset + s * symtab.sh_entsize, &sym)) {
                *error = "truncated symbol table";
                return false;
            }
            const int binding = ELF64_ST_BIND(sym.st_info);
            // Undefined symbols are imports the module needs from elsewhere, and local ones are
            // not visible outside; neither is an export.
            if (sym.st_shndx == SHN_UNDEF || (binding != STB_GLOBAL && binding != STB_WEAK)) continue;
            if (sym.st_name >= strtab.sh_size) {
                *error = "bad symbol name";
                return false;
            }
            const char *name = image.data() + strtab.sh_offset + sym.st_name;
            // The length is capped at what is left of the string table, so a name without its
            // terminating zero cannot run past the end.
            names->insert(std::string(name, strnlen(name, strtab.sh_size - sym.st_name)));
        }
        return true;
    }
    *error = "no dynamic symbol table";
    return false;
}

std::string join(const std::set<std::string> &names) {
    std::string text;
    for (const std::string &n : names) text += (text.empty() ? "" : " ") + n;
    return text;
}

class ModuleExportsTest : public ::testing::TestWithParam<ModuleExports> {};

TEST_P(ModuleExportsTest, ExportsExactlyItsEntryPoints) {
    const fs::path dir = moduleDir();
    ASSERT_FALSE(dir.empty()) ;
    const fs::path file = dir / (std::string(GetParam().module) + ".so");
    ASSERT_TRUE(fs::is_regular_file(file)) << "module file missing: " << file;

    std::set<std::string> exported;
    std::string error;
    ASSERT_TRUE(definedDynamicSymbols(file, &exported, &error)) << file << ": " << error;

    std::set<std::string> extra, missing;
    // The difference is taken in both directions so that a failure names leaked symbols and lost
    // entry points separately.
    std::set_difference(exported.begin(), exported.end(), GetParam().exports.begin(), GetParam().exports.end(),
                        std::inserter(extra, extra.end()));
    std::set_difference(GetParam().exports.begin(), GetParam().exports.end(), exported.begin(), exported.end(),
                        std::inserter(missing, missing.end()));
    EXPECT_TRUE(extra.empty()) << "exported beyond its entry points: " << join(extra);
    EXPECT_TRUE(missing.empty()) << "entry points not exported: " << join(missing);
}

// The module name becomes the end of the test name, so it must be unique among the rows and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Modules, ModuleExportsTest, ::testing::ValuesIn(expectedExports),
                         [](const ::testing::TestParamInfo<ModuleExports> &info) { return info.param.module; });

// Covers the opposite direction to the suite above: that one goes from rows to files, this one
// from files to rows, so a new module cannot go unchecked.
TEST(ModuleFolder, EveryModuleHasAnExpectedExportList) {
    const fs::path dir = moduleDir();
    ASSERT_FALSE(dir.empty()) ;
    ASSERT_TRUE(fs::is_directory(dir)) << dir;
    std::set<std::string> listed;
    for (const ModuleExports &row : expectedExports) listed.insert(row.module);
    for (const fs::directory_entry &entry : fs::directory_iterator(dir)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".so") continue;
        // The stem drops the extension, so kestrinLR.so is looked up as kestrinLR.
        EXPECT_EQ(listed.count(entry.path().stem().string()), 1u)
            << "module file without an expected export list: " << entry.path().filename();
    }
}

}  // namespace
