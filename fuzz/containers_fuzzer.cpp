// Any input, made into one of the containers that keep a save inside them
// by its first byte: an mGBA save state in raw form (the input as the
// extdata table and items after a machine state), in PNG form (the input
// as the chunks after the signature), or a Retron 5 file (the input as it
// is, or after the 0x20000 zero bytes of the one file in the wild). It is
// read, written with another save, and read again, with the native codec.
// Nothing may crash, and a write must keep what the container keeps: it
// succeeds exactly where the read did, the save read back is the one
// written, a refused write leaves every byte as it was, a raw state changes
// only the save's 512 bytes, and a rewritten Retron 5 file's CRC holds.
#include <algorithm>
#include <span>
#include <vector>

#include "fuzz_support.h"
#include "mgba_state.h"
#include "retron5.h"
#include "save_file.h"
#include "zlib_codec.h"

namespace {

using namespace vmx;
using Bytes = std::vector<std::uint8_t>;

// A machine state: the magic of mGBA 0.10, then zeros.
const Bytes& MachineState() {
    static const Bytes state = [] {
        Bytes s(mgba_state::MachineStateSize, 0);
        s[0] = 0x06;
        s[3] = 0x01;
        return s;
    }();
    return state;
}

Image Written(std::span<const std::uint8_t> input) {
    Image save;
    for (std::size_t i = 0; i < save.size(); ++i) save[i] = static_cast<std::uint8_t>(i * 37 + input.size());
    return save;
}

void State(const Bytes& file, const Image& save) {
    const std::optional<mgba_state::Form> form = mgba_state::FormOf(file);
    if (!form) return;
    const mgba_state::ReadSave first = mgba_state::Read(file, ZlibCodec());
    const mgba_state::SaveItem item = mgba_state::Find(file, *form);
    Bytes written = file;
    const mgba_state::Problem put = mgba_state::PutSave(written, save, ZlibCodec());
    FUZZ_CHECK(put == first.problem);
    if (put != mgba_state::Problem::None) {
        FUZZ_CHECK(written == file);
        return;
    }
    const mgba_state::ReadSave again = mgba_state::Read(written, ZlibCodec());
    FUZZ_CHECK(again.problem == mgba_state::Problem::None);
    FUZZ_CHECK(again.save == save);
    if (*form == mgba_state::Form::Raw) {
        Bytes expected = file;
        std::copy(save.begin(), save.end(), expected.begin() + static_cast<std::ptrdiff_t>(item.at));
        FUZZ_CHECK(written == expected);
    } else {
        // Before and after the save's chunk, every byte as it was.
        FUZZ_CHECK(std::equal(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(item.chunkAt), written.begin()));
        const std::size_t after = file.size() - static_cast<std::size_t>(item.chunkEnd);
        FUZZ_CHECK(written.size() >= after && std::equal(file.end() - static_cast<std::ptrdiff_t>(after), file.end(),
                                                         written.end() - static_cast<std::ptrdiff_t>(after)));
    }
}

void Retron5(const Bytes& file, const Image& save) {
    const std::optional<retron5::Place> place = retron5::Find(file);
    if (!place) return;
    const retron5::ReadSave first = retron5::Read(file, ZlibCodec());
    Bytes written = file;
    const retron5::Problem put = retron5::PutSave(written, save, ZlibCodec());
    FUZZ_CHECK(put == first.problem);
    if (put != retron5::Problem::None) {
        FUZZ_CHECK(written == file);
        return;
    }
    const retron5::ReadSave again = retron5::Read(written, ZlibCodec());
    FUZZ_CHECK(again.problem == retron5::Problem::None);
    FUZZ_CHECK(again.save == save);
    FUZZ_CHECK(again.crcHolds);
    // The zero bytes and the header's start as they were.
    FUZZ_CHECK(std::equal(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(place->headerAt + retron5::OriginalSizeAt),
                          written.begin()));
}

} // namespace

// Nothing to set up: the codec needs no window. The replay of the saved
// inputs in the ordinary suite calls it, as libFuzzer does.
extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::span<const std::uint8_t> input(data + 1, size - 1);
    const Image save = Written(input);
    switch (data[0] % 4) {
    case 0: {
        Bytes file = MachineState();
        file.insert(file.end(), input.begin(), input.end());
        State(file, save);
        break;
    }
    case 1: {
        Bytes file(mgba_state::PngSignature.begin(), mgba_state::PngSignature.end());
        file.insert(file.end(), input.begin(), input.end());
        State(file, save);
        break;
    }
    case 2:
        Retron5(Bytes(input.begin(), input.end()), save);
        break;
    case 3: {
        Bytes file(retron5::PaddedHeaderAt, 0);
        file.insert(file.end(), input.begin(), input.end());
        Retron5(file, save);
        break;
    }
    }
    return 0;
}
