// An mGBA core running a tiny ROM image with a 512-byte EEPROM, through
// Debian's libmgba: its save set and read, SharkPort files exported and
// imported, and save states saved and loaded, all in memory.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <vector>

// The library's build flags first: its structures' layout depends on them.
#include <mgba/flags.h>

#include <mgba-util/vfs.h>
#include <mgba/core/core.h>
#include <mgba/core/serialize.h>
#include <mgba/gba/core.h>
#include <mgba/internal/gba/gba.h>
#include <mgba/internal/gba/savedata.h>
#include <mgba/internal/gba/sharkport.h>

namespace vmx::testing {

using Bytes = std::vector<std::uint8_t>;

// A cartridge header and nothing else: title, game code, maker, the fixed
// byte, and the header checksum byte given. Bytes 0xBE-0xBF stay zero, as
// mGBA's SharkPort import compares the header copy with zeros there.
inline Bytes TinyRom(std::uint8_t headerChecksum = 0x5C) {
    Bytes rom(0x200, 0);
    const char title[] = "DOOM\0\0\0\0\0\0\0\0ADME";
    std::memcpy(&rom[0xA0], title, 16);
    rom[0xB0] = '7';
    rom[0xB1] = '0';
    rom[0xB2] = 0x96;
    rom[0xBD] = headerChecksum;
    return rom;
}

// A file in memory for mGBA, and its bytes back.
class MemoryFile {
public:
    MemoryFile() : vf_(VFileMemChunk(nullptr, 0)) {}
    explicit MemoryFile(const Bytes& bytes) : vf_(VFileMemChunk(bytes.data(), bytes.size())) {}
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    ~MemoryFile() {
        if (vf_) vf_->close(vf_);
    }
    VFile* get() {
        vf_->seek(vf_, 0, SEEK_SET);
        return vf_;
    }
    // Handed to the core, which closes it.
    VFile* release() {
        VFile* v = get();
        vf_ = nullptr;
        return v;
    }
    Bytes bytes() {
        Bytes b(static_cast<std::size_t>(vf_->size(vf_)));
        vf_->seek(vf_, 0, SEEK_SET);
        vf_->read(vf_, b.data(), b.size());
        return b;
    }

private:
    VFile* vf_;
};

class MgbaCore {
public:
    explicit MgbaCore(const Bytes& rom = TinyRom()) : rom_(rom), video_(240 * 160) {
        core_ = GBACoreCreate();
        if (!core_ || !core_->init(core_)) throw std::runtime_error("no mGBA core");
        mCoreInitConfig(core_, nullptr);
        core_->setVideoBuffer(core_, reinterpret_cast<color_t*>(video_.data()), 240);
        MemoryFile romFile(rom_), saveFile;
        if (!core_->loadROM(core_, romFile.release()) || !core_->loadSave(core_, saveFile.release()))
            throw std::runtime_error("mGBA took no ROM or save");
        core_->reset(core_);
        // A ROM this small leaves the type to be found from the game's
        // first access, which never comes: without it, export fails and a
        // state holds no save.
        GBASavedataForceType(&gba()->memory.savedata, SAVEDATA_EEPROM512);
        if (GBASavedataSize(&gba()->memory.savedata) != 512) throw std::runtime_error("no 512-byte EEPROM");
    }
    MgbaCore(const MgbaCore&) = delete;
    MgbaCore& operator=(const MgbaCore&) = delete;
    ~MgbaCore() {
        mCoreConfigDeinit(&core_->config);
        core_->deinit(core_);
    }

    const Bytes& rom() const { return rom_; }

    // The save as the core holds it, in the order of a .sav.
    Bytes save() {
        void* data = nullptr;
        const std::size_t n = core_->savedataClone(core_, &data);
        Bytes b(static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + n);
        std::free(data);
        return b;
    }
    void setSave(const Bytes& save) { std::memcpy(gba()->memory.savedata.data, save.data(), 512); }

    // Empty where mGBA refuses.
    std::optional<Bytes> exportSharkPort() {
        MemoryFile f;
        if (!GBASavedataExportSharkPort(gba(), f.get())) return std::nullopt;
        return f.bytes();
    }
    bool importSharkPort(const Bytes& file, bool testChecksum = true) {
        MemoryFile f(file);
        return GBASavedataImportSharkPort(gba(), f.get(), testChecksum);
    }

    // SAVESTATE_* flags.
    Bytes saveState(int flags) {
        MemoryFile f;
        if (!mCoreSaveStateNamed(core_, f.get(), flags)) throw std::runtime_error("mGBA saved no state");
        return f.bytes();
    }
    bool loadState(const Bytes& state, int flags) {
        MemoryFile f(state);
        return mCoreLoadStateNamed(core_, f.get(), flags);
    }

private:
    GBA* gba() { return static_cast<GBA*>(core_->board); }

    Bytes rom_;
    std::vector<std::uint32_t> video_;
    mCore* core_ = nullptr;
};

} // namespace vmx::testing
