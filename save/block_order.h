// How the bytes of each 8-byte block of the save chip lie in the file.
// Emulators disagree: most keep the chip's order, some store every 8-byte
// block back to front.
#pragma once

namespace vmx {

enum class BlockOrder {
    Usual,    // byte k of a block is byte k of the chip's block
    Reversed, // byte k of a block is byte 7 - k of the chip's block
};

} // namespace vmx
