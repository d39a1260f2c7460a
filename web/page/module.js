// The save library, compiled to WebAssembly (web/module.cpp): loading it and
// calling its exports. Each call copies its input into the module's memory
// and its result out again, so the page keeps no view of that memory.
import { ModuleFile } from './tables.js';

const encoder = new TextEncoder();
const decoder = new TextDecoder();

// The C library's system calls, which the save code reaches only on a path
// that ends the module: none of them does anything here.
function systemCalls(module) {
  const calls = {};
  for (const { module: from, name, kind } of WebAssembly.Module.imports(module)) {
    if (kind !== 'function') continue;
    calls[from] ??= {};
    calls[from][name] = name === 'proc_exit'
      ? (code) => { throw new Error(`the save module stopped (${code})`); }
      : () => 52; // ENOSYS
  }
  return calls;
}

// What saveQuestion gives, as the library numbers it.
export const SaveQuestion = Object.freeze({ none: 0, noGame: 1, otherGames: 2 });

export class SaveModule {
  // Fetched once the page has started and compiled as its bytes come, away
  // from the page's thread; where the host does not say application/wasm
  // (which streaming compilation takes), or the browser cannot stream it,
  // compiled from its bytes once they have all come.
  static async load() {
    const response = await fetch(ModuleFile.name, { integrity: ModuleFile.integrity });
    if (!response.ok) throw new Error(`the save module did not come (${response.status})`);
    const type = response.headers.get('Content-Type')?.split(';')[0].trim();
    const module = WebAssembly.compileStreaming && type === 'application/wasm'
      ? await WebAssembly.compileStreaming(response)
      : await WebAssembly.compile(await response.arrayBuffer());
    const instance = await WebAssembly.instantiate(module, systemCalls(module));
    instance.exports._initialize?.();
    return new SaveModule(instance.exports);
  }

  constructor(exports) {
    this.x = exports;
    this.imageSize = exports.imageSize();
    this.tableSize = exports.tableSize();
    this.valueCount = exports.valueCount();
    this.textCapacity = exports.textCapacity();
  }

  bytes(pointer, length) { return new Uint8Array(this.x.memory.buffer, pointer, length); }
  ints(pointer, length) { return new Int32Array(this.x.memory.buffer, pointer, length); }
  putTable(table) { this.bytes(this.x.table(), this.tableSize).set(table); }
  takeTable() { return this.bytes(this.x.table(), this.tableSize).slice(); }

  // Where a file (a Blob) holds its save, as the library finds it: reads
  // with Blob.slice only the bytes that the library asks for, and gives
  // { image, offset, layout, foreign }, the save's 512 bytes, where they
  // lie, the file's layout (FileLayout's number: LayoutTexts names it) and,
  // for a file that plainly is no save file, what it is (ForeignTexts names
  // it; 0 for a save file).
  // endsBeforeSave says that a cheat device's file ends before its save
  // (at byte file.size), so that it holds none of it; holdsNoSave that it
  // holds no save to show for that or for its refusal (the library's
  // number, whose words RefusalTexts gives by the layout). A save in a zlib
  // stream (a PNG state, a packed Retron 5 file) is inflated by the
  // browser. Whether a file is blank takes all of it where its save area is
  // blank: the rest is read in chunks of the module's buffer.
  async findSave(file) {
    await this.feed(file, (have) => this.x.findSave(file.size, have));
    if (this.x.awaitsStream()) this.x.takeInflated(this.putPacked(await this.inflated(file)));
    const found = { image: this.bytes(this.x.image(), this.imageSize).slice(), offset: this.x.saveOffset(),
      layout: this.x.saveLayout(), foreign: this.x.saveForeign(), endsBeforeSave: this.x.endsBeforeSave() === 1,
      holdsNoSave: this.x.holdsNoSave() === 1, refusal: this.x.saveRefusal() };
    for (let from; (from = this.x.blankCheckFrom()) >= 0;) {
      const to = Math.min(this.x.blankCheckTo(), from + this.x.fileCapacity());
      const bytes = new Uint8Array(await file.slice(from, to).arrayBuffer());
      if (bytes.length !== to - from) throw new Error('the file changed while it was read');
      this.bytes(this.x.file(), bytes.length).set(bytes);
      this.x.checkBlank(bytes.length);
    }
    return found;
  }

  // Calls `step` with how many of the file's first bytes the module's file
  // buffer holds (from `have` on), until it asks for no more (0); where it
  // asks for more, reads only those with Blob.slice and puts them behind the
  // others, the buffer grown for a container read whole. Gives how many it
  // holds then.
  async feed(file, step, have = 0) {
    for (let need; (need = step(have)) !== 0; have = need) {
      if (this.x.growFile(need) < need) throw new RangeError(`the save module holds ${this.x.fileCapacity()} bytes, not ${need}`);
      const bytes = new Uint8Array(await file.slice(have, need).arrayBuffer());
      if (bytes.length !== need - have) throw new Error('the file changed while it was read');
      this.bytes(this.x.file() + have, bytes.length).set(bytes);
    }
    return have;
  }

  // The bytes that the stream the module awaits inflates to, with the
  // browser's own DecompressionStream: null where they are not the size
  // the file gives, or the stream is broken, cut short or followed by more.
  async inflated(file) {
    const at = this.x.streamAt();
    const size = this.x.streamSize();
    const bytes = new Uint8Array(size);
    let n = 0;
    try {
      const reader = file.slice(at, at + this.x.streamLength()).stream().pipeThrough(new DecompressionStream('deflate')).getReader();
      for (let part; !(part = await reader.read()).done; n += part.value.length) {
        if (n + part.value.length > size) return reader.cancel().then(() => null);
        bytes.set(part.value, n);
      }
    } catch {
      return null;
    }
    return n === size ? bytes : null;
  }

  // Bytes into the module's packed buffer: their length, or -1 for none.
  putPacked(bytes) {
    if (!bytes) return -1;
    this.bytes(this.x.packed(bytes.length), bytes.length).set(bytes);
    return bytes.length;
  }

  // What a Save of the 512 bytes `image` puts into the file (a Blob) as it
  // now stands, as the library plans it: { refusal, layout, foreign, edits },
  // refusal 0 where it may be written (else the number of the library's
  // reason, whose words RefusalTexts gives by the file's layout and the
  // refusal; for a file that is no save file, foreign says what it is, as
  // findSave does), and the edits in ascending order, each { at, length,
  // bytes }: the `length` bytes from `at` become `bytes`, which may be more
  // or fewer. A packed save's stream is inflated, and its new data deflated
  // with CompressionStream('deflate'), the zlib stream that the library
  // takes.
  async planWrite(file, image) {
    this.bytes(this.x.image(), this.imageSize).set(image);
    const have = await this.feed(file, (h) => this.x.planWrite(file.size, h));
    if (this.x.awaitsStream()) {
      const length = this.x.repackData(this.putPacked(await this.inflated(file)));
      if (length >= 0) {
        const deflating = new Blob([this.bytes(this.x.packed(length), length)]).stream().pipeThrough(new CompressionStream('deflate'));
        const stream = new Uint8Array(await new Response(deflating).arrayBuffer());
        this.bytes(this.x.packed(length + stream.length) + length, stream.length).set(stream);
        await this.feed(file, (h) => this.x.repack(file.size, h, length, stream.length), have);
      }
    }
    const edits = [];
    for (let i = 0; i < this.x.editCount(); i++)
      edits.push({ at: this.x.editAt(i), length: this.x.editLength(i), bytes: this.bytes(this.x.editBytes(i), this.x.editSize(i)).slice() });
    return { refusal: this.x.writeRefusal(), layout: this.x.writeLayout(), foreign: this.x.writeForeign(), edits };
  }

  // A new file of the layout (FileLayout's number) that holds the 512 bytes
  // `image`, as the library makes it from the save alone; null for a layout
  // not made so (nor one whose new file is packed: the page gives no codec).
  newFile(layout, image) {
    this.bytes(this.x.image(), this.imageSize).set(image);
    const n = this.x.newFile(layout);
    return n > 0 ? this.bytes(this.x.madeFile(), n).slice() : null;
  }

  // Whether a Save into the file (a Blob: the one chosen, in place or
  // downloaded under its name) asks first, and what (SaveQuestion): none;
  // noGame, its save area holds no saved game and it is not blank, so it is
  // most likely some other file; otherGames, it holds saved games and
  // `loaded` (the image that the last Load of this file found, or null
  // where the slots shown did not come from one) is not what it holds now.
  async saveQuestion(file, loaded) {
    await this.findSave(file);
    if (loaded) this.bytes(this.x.loaded(), this.imageSize).set(loaded);
    return this.x.saveQuestion(loaded ? 1 : 0);
  }

  // The four records of a save's 512 bytes, read in the order they show:
  // { table, order, games }, games the slots that hold a game, from 1.
  readImage(image) {
    this.bytes(this.x.image(), this.imageSize).set(image);
    const order = this.x.readImage();
    const games = [1, 2, 3, 4].filter((n) => this.x.holdsGame(n));
    return { table: this.takeTable(), order, games };
  }

  // The values slot n shows; unshowable is the first value that its control
  // cannot take, or -1.
  showSlot(table, n) {
    this.putTable(table);
    const unshowable = this.x.showSlot(n);
    return { values: this.ints(this.x.values(), this.valueCount).slice(), unshowable };
  }

  // A copy of the table with the values taken into slot n.
  storeSlot(table, n, values) {
    this.putTable(table);
    this.ints(this.x.values(), this.valueCount).set(values);
    this.x.storeSlot(n);
    return this.takeTable();
  }

  // The bytes that Save writes at the start of the file, in the given order.
  writeImage(table, order) {
    this.putTable(table);
    this.x.writeImage(order);
    return this.bytes(this.x.image(), this.imageSize).slice();
  }

  putText(text) {
    const bytes = encoder.encode(text).subarray(0, this.textCapacity);
    this.bytes(this.x.text(), this.textCapacity).set(bytes);
    return bytes.length;
  }

  // What leaving a count box makes of its text.
  normalizeCount(text) {
    const length = this.x.normalizeCount(this.putText(text));
    return decoder.decode(this.bytes(this.x.text(), length));
  }

  // The count that a count box's text stands for.
  countFromText(text) { return this.x.countFromText(this.putText(text)); }
}
