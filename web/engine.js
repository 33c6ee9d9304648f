// SPDX-License-Identifier: MIT
// The recording-code engine, compiled to WebAssembly, and the page's half of its
// host. A conversion returns what the engine did, in order: warnings ({warn}) and
// field writes ({control, text}). The caller plays them back; nothing of the
// scheme is computed here.

const encoder = new TextEncoder();
const decoder = new TextDecoder();

async function instantiate(source, imports) {
  if (!(source instanceof URL) && typeof source !== "string") return WebAssembly.instantiate(source, imports);
  const response = await fetch(source);
  if (!response.ok) throw new Error(`${source}: ${response.status} ${response.statusText}`);
  // Streaming needs the type application/wasm, which not every static server sends.
  if (response.headers.get("Content-Type")?.split(";")[0].trim() === "application/wasm") {
    return WebAssembly.instantiateStreaming(response, imports);
  }
  return WebAssembly.instantiate(await response.arrayBuffer(), imports);
}

// source: the URL of zelto.wasm (fetched), or its bytes.
export async function loadEngine(source) {
  let events = [];
  let exports;
  const textAt = (pointer) => {
    const bytes = new Uint8Array(exports.memory.buffer, pointer);
    return decoder.decode(bytes.subarray(0, bytes.indexOf(0)));
  };
  const imports = {
    page: {
      warn: (text) => events.push({ warn: textAt(text) }),
      showField: (control, text) => events.push({ control, text: textAt(text) }),
    },
    // Memory may grow for a long text; the views here are made afresh each time.
    env: { emscripten_notify_memory_growth: () => {} },
    wasi_snapshot_preview1: {
      proc_exit: (code) => {
        throw new Error(`engine stopped (${code})`);
      },
    },
  };
  const { instance } = await instantiate(source, imports);
  exports = instance.exports;
  exports._initialize();

  const run = (entry, texts) => {
    texts.forEach((text, slot) => {
      const bytes = encoder.encode(String(text));
      const at = exports.zelto_text(slot, bytes.length);
      new Uint8Array(exports.memory.buffer, at, bytes.length).set(bytes);
    });
    events = [];
    entry();
    return events;
  };

  return {
    // All arguments are texts as the form holds them.
    encode: (month, day, year, channel, start, duration) =>
      run(exports.zelto_encode, [month, day, year, channel, start, duration]),
    decode: (month, day, year, code) => run(exports.zelto_decode, [month, day, year, code]),
  };
}
