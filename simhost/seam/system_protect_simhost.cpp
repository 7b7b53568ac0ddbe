// The user-bound protection on the simulated host: XSalsa20-Poly1305 (the
// authenticated secret box of libsodium) under a 32-byte key of the user's
// own, kept with mode 0600 in the user's profile ("AppData"), the way the
// system keeps its master keys in the profile's "Microsoft\Protect".
//
// Stored form: Base64 of "WNP1", the 24-byte nonce and the sealed secret.
//
// The library is loaded when a secret is first protected or opened: a run
// that starts with no saved password never maps it.
#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "system/system_library_posix.h"
#include "system/system_protect.h"

namespace wavenest {

namespace {

constexpr unsigned char magic[4] = {'W', 'N', 'P', '1'};
constexpr std::size_t headerBytes = sizeof magic + crypto_secretbox_NONCEBYTES;

using Key = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

// The library's name by its ABI, which has been 23 since 2017.
constexpr const char* sodiumLibrary = "libsodium.so.23";

// The entry points used below, found once (and initialised); the library
// then stays loaded. Only the header's types are used at build time.
struct SodiumLibrary {
    decltype(&::sodium_memzero) memzero = nullptr;
    decltype(&::randombytes_buf) randomBytes = nullptr;
    decltype(&::crypto_secretbox_easy) seal = nullptr;
    decltype(&::crypto_secretbox_open_easy) open = nullptr;
    decltype(&::sodium_bin2base64) toBase64 = nullptr;
    decltype(&::sodium_base642bin) fromBase64 = nullptr;
};

// Nothing when the library, one of its entry points or its initialisation is
// missing: nothing can then be protected or opened.
const SodiumLibrary* Sodium() {
    return LoadLibraryOnce<SodiumLibrary>(sodiumLibrary, [](void* library, SodiumLibrary& sodium) {
        decltype(&::sodium_init) init = nullptr;
        return FindEntry(library, "sodium_init", init) && FindEntry(library, "sodium_memzero", sodium.memzero) &&
               FindEntry(library, "randombytes_buf", sodium.randomBytes) &&
               FindEntry(library, "crypto_secretbox_easy", sodium.seal) &&
               FindEntry(library, "crypto_secretbox_open_easy", sodium.open) &&
               FindEntry(library, "sodium_bin2base64", sodium.toBase64) &&
               FindEntry(library, "sodium_base642bin", sodium.fromBase64) && init() >= 0;
    });
}

// Wipes the key when it goes out of scope.
struct KeyHolder {
    explicit KeyHolder(const SodiumLibrary& library) : sodium(library) {}
    ~KeyHolder() { sodium.memzero(key.data(), key.size()); }
    KeyHolder(const KeyHolder&) = delete;
    KeyHolder& operator=(const KeyHolder&) = delete;
    const SodiumLibrary& sodium;
    Key key{};
};

// A file descriptor closed when it goes out of scope.
class FileHandle {
public:
    explicit FileHandle(int fd) : fd_(fd) {}
    ~FileHandle() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

std::string ProfileFolder() {
    const char* appData = std::getenv("AppData");
    if (appData && *appData) return appData;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return xdg;
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share";
    return std::string();
}

std::string KeyFolder() {
    const std::string profile = ProfileFolder();
    return profile.empty() ? std::string() : profile + "/Microsoft/Protect";
}

bool ReadKey(const std::string& path, Key& key) {
    FileHandle file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (file.get() < 0) return false;
    struct stat info {};
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_size != static_cast<off_t>(key.size()))
        return false;
    std::size_t got = 0;
    while (got < key.size()) {
        const ssize_t n = ::read(file.get(), key.data() + got, key.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

bool WriteAll(int fd, const unsigned char* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The user's key; created on first use when `create` is set. A key is put in
// place whole (written beside it, then linked under its name), and when two
// processes race the one that links first wins and the other reads its key.
bool UserKey(const SodiumLibrary& sodium, Key& key, bool create) {
    const std::string folder = KeyFolder();
    if (folder.empty()) return false;
    const std::string path = folder + "/user.key";
    if (ReadKey(path, key)) return true;
    if (!create) return false;

    const std::string profile = ProfileFolder();
    std::error_code ignored;
    std::filesystem::create_directories(profile, ignored);
    ::mkdir((profile + "/Microsoft").c_str(), 0700);
    ::mkdir(folder.c_str(), 0700);
    const std::string temp = path + ".new-" + std::to_string(::getpid());
    {
        FileHandle file(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
        if (file.get() < 0) return false;
        sodium.randomBytes(key.data(), key.size());
        if (!WriteAll(file.get(), key.data(), key.size()) || ::fsync(file.get()) != 0) {
            ::unlink(temp.c_str());
            return false;
        }
    }
    const int linked = ::link(temp.c_str(), path.c_str());
    ::unlink(temp.c_str());
    if (linked == 0) return true;
    return errno == EEXIST && ReadKey(path, key);
}

std::string ToBase64(const SodiumLibrary& sodium, const std::vector<unsigned char>& bytes) {
    const auto variant = sodium_base64_VARIANT_ORIGINAL;
    std::string text(sodium_base64_ENCODED_LEN(bytes.size(), variant), '\0');
    sodium.toBase64(text.data(), text.size(), bytes.data(), bytes.size(), variant);
    text.resize(std::strlen(text.c_str()));
    return text;
}

bool FromBase64(const SodiumLibrary& sodium, const std::string& text, std::vector<unsigned char>& bytes) {
    bytes.assign(text.size() / 4 * 3 + 3, 0);
    std::size_t length = 0;
    const char* end = nullptr;
    if (sodium.fromBase64(bytes.data(), bytes.size(), text.c_str(), text.size(), nullptr, &length, &end,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        end != text.c_str() + text.size())
        return false;
    bytes.resize(length);
    return true;
}

}  // namespace

std::optional<std::string> ProtectForUser(const std::string& secret) {
    if (secret.empty()) return std::string();
    const SodiumLibrary* sodium = Sodium();
    if (!sodium) return std::nullopt;
    KeyHolder holder(*sodium);
    if (!UserKey(*sodium, holder.key, true)) return std::nullopt;
    std::vector<unsigned char> sealed(headerBytes + crypto_secretbox_MACBYTES + secret.size());
    std::memcpy(sealed.data(), magic, sizeof magic);
    unsigned char* nonce = sealed.data() + sizeof magic;
    sodium->randomBytes(nonce, crypto_secretbox_NONCEBYTES);
    sodium->seal(sealed.data() + headerBytes, reinterpret_cast<const unsigned char*>(secret.data()),
                          secret.size(), nonce, holder.key.data());
    return ToBase64(*sodium, sealed);
}

std::string UnprotectForUser(const std::string& stored) {
    if (stored.empty()) return stored;
    const SodiumLibrary* sodium = Sodium();
    if (!sodium) return stored;
    std::vector<unsigned char> sealed;
    if (!FromBase64(*sodium, stored, sealed) || sealed.size() < headerBytes + crypto_secretbox_MACBYTES ||
        std::memcmp(sealed.data(), magic, sizeof magic) != 0)
        return stored;  // not protected data: a secret kept in clear
    KeyHolder holder(*sodium);
    if (!UserKey(*sodium, holder.key, false)) return std::string();
    std::string secret(sealed.size() - headerBytes - crypto_secretbox_MACBYTES, '\0');
    if (sodium->open(reinterpret_cast<unsigned char*>(secret.data()), sealed.data() + headerBytes,
                                   sealed.size() - headerBytes, sealed.data() + sizeof magic,
                                   holder.key.data()) != 0)
        return std::string();
    return secret;
}

}  // namespace wavenest
