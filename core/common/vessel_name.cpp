// Valid and free names for vessels a module creates, looked up in the host's vessel list.
#include "core/common/vessel_name.h"

#include <cstdio>
#include <cstring>

#include "Orbitersdk.h"

namespace core {

namespace {

constexpr int maxNameSuffix = 399;
constexpr std::size_t suffixDigits = 3;
constexpr std::size_t nameBuffer = 256;  // the host's longest vessel name and its end

}  // namespace

void blanksToUnderscores(char *text) {
    if (text == nullptr) return;
    for (; *text != '\0'; ++text)
        if (*text == ' ') *text = '_';
}

void makeNameUnique(char *name, std::size_t size, const char *separator) {
    if (name == nullptr || size == 0 || oapiGetVesselByName(name) == nullptr) return;
    const std::size_t separatorLength = std::strlen(separator);
    if (size > nameBuffer || size <= separatorLength + suffixDigits + 1) return;
    char base[nameBuffer];
    std::snprintf(base, sizeof base, "%s", name);
    const int kept = static_cast<int>(size - separatorLength - suffixDigits - 1);
    for (int i = 1; i <= maxNameSuffix; ++i) {
        std::snprintf(name, size, "%.*s%s%i", kept, base, separator, i);
        if (oapiGetVesselByName(name) == nullptr) return;
    }
}

}  // namespace core
