/*
 * Keeps settings as REG_SZ values under HKEY_CURRENT_USER. keyPath joins the root, the application
 * and the section into one subkey path. read first asks for a value's size and then reads it, and
 * write creates the key if needed before setting the value. Any failure gives an empty string or
 * false.
 */
#include "RegistrySettingsStore.h"

#include <windows.h>

#include <optional>
#include <vector>

#include "WindowsText.h"

namespace {

// Gives nothing when either the application or the section cannot be converted to wide text.
std::optional<std::wstring> keyPath(const std::wstring& root, const std::string& application,
                                    const std::string& section) {
    const std::optional<std::wstring> wideApplication = wideFromUtf8(application);
    const std::optional<std::wstring> wideSection = wideFromUtf8(section);
    if (!wideApplication || !wideSection) return std::nullopt;
    return root + L"\\" + *wideApplication + L"\\" + *wideSection;
}

}  // namespace

RegistrySettingsStore::RegistrySettingsStore(std::wstring root) : root_(std::move(root)) {}

std::string RegistrySettingsStore::read(const std::string& application, const std::string& section,
                                        const std::string& key) {
    const std::optional<std::wstring> path = keyPath(root_, application, section);
    const std::optional<std::wstring> name = wideFromUtf8(key);
    // A missing key, a missing value and a name that cannot be converted all read as the empty
    // string, so callers cannot tell an absent value from an empty one.
    if (!path || !name) return {};
    // The value may grow between asking its size and reading it.
    for (int attempt = 0; attempt < 3; ++attempt) {
        DWORD bytes = 0;
        // With a null buffer this call reports only the size. RRF_RT_REG_SZ makes a value of any
        // other type fail here, and it then reads as empty.
        LSTATUS status = RegGetValueW(HKEY_CURRENT_USER, path->c_str(), name->c_str(),
                                      RRF_RT_REG_SZ, nullptr, nullptr, &bytes);
        if (status != ERROR_SUCCESS) return {};
        // One spare wchar_t keeps the text terminated. For example, 10 bytes gives 5 + 1 = 6
        // characters, and 12 bytes are offered to the second read.
        std::vector<wchar_t> text(bytes / sizeof(wchar_t) + 1, L'\0');
        bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
        status = RegGetValueW(HKEY_CURRENT_USER, path->c_str(), name->c_str(), RRF_RT_REG_SZ,
                              nullptr, text.data(), &bytes);
        if (status == ERROR_MORE_DATA) continue;
        if (status != ERROR_SUCCESS) return {};
        // The view ends at the first null character in the buffer.
        return utf8FromWide(std::wstring_view(text.data()));
    }
    // A value still growing after three attempts reads as empty.
    return {};
}

bool RegistrySettingsStore::write(const std::string& application, const std::string& section,
                                  const std::string& key, const std::string& text) {
    const std::optional<std::wstring> path = keyPath(root_, application, section);
    const std::optional<std::wstring> name = wideFromUtf8(key);
    const std::optional<std::wstring> value = wideFromUtf8(text);
    if (!path || !name || !value) return false;
    HKEY sectionKey = nullptr;
    // RegCreateKeyExW opens the key if it exists and otherwise creates every missing level of the
    // path. Only the right to set values is asked for.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, path->c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_SET_VALUE, nullptr, &sectionKey, nullptr) != ERROR_SUCCESS) {
        return false;
    }
    // The byte count includes the terminating null, so "ab" is stored as 3 × 2 = 6 bytes.
    const DWORD bytes = static_cast<DWORD>((value->size() + 1) * sizeof(wchar_t));
    const LSTATUS status = RegSetValueExW(sectionKey, name->c_str(), 0, REG_SZ,
                                          reinterpret_cast<const BYTE*>(value->c_str()), bytes);
    RegCloseKey(sectionKey);
    return status == ERROR_SUCCESS;
}

std::string RegistrySettingsStore::location(const std::string& application) const {
    return "HKEY_CURRENT_USER\\" + utf8FromWide(root_) + "\\" + application;
}
