// SPDX-License-Identifier: MIT
// ICON_1 (as zelto-web-layout prints it: rows of "#rrggbb", "" where clear) as an
// SVG for the page and as PNGs of any size for the web app manifest.
import { deflateSync } from "node:zlib";

// One rect per run of a colour in a row.
export function iconSvg(icon) {
  const rects = [];
  icon.pixels.forEach((row, y) => {
    for (let x = 0; x < row.length; ) {
      let end = x + 1;
      while (end < row.length && row[end] === row[x]) end++;
      if (row[x]) rects.push(`<rect x="${x}" y="${y}" width="${end - x}" height="1" fill="${row[x]}"/>`);
      x = end;
    }
  });
  return `<svg xmlns="http://www.w3.org/2000/svg" width="${icon.width}" height="${icon.height}" viewBox="0 0 ${icon.width} ${icon.height}" shape-rendering="crispEdges">${rects.join("")}</svg>\n`;
}

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, "ascii");
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])));
  return Buffer.concat([head, data, crc]);
}

// Each pixel blown up to a square, so the edges stay as sharp as on the screen.
export function iconPng(icon, size) {
  const rowBytes = 1 + size * 4;
  const raw = Buffer.alloc(rowBytes * size);
  for (let y = 0; y < size; y++) {
    const row = icon.pixels[Math.floor((y * icon.height) / size)];
    for (let x = 0; x < size; x++) {
      const color = row[Math.floor((x * icon.width) / size)];
      if (!color) continue;
      const at = y * rowBytes + 1 + x * 4;
      raw.writeUInt32BE(((parseInt(color.slice(1), 16) << 8) | 0xff) >>> 0, at);
    }
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 6, 0, 0, 0], 8);  // 8-bit RGBA
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk("IHDR", header),
    chunk("IDAT", deflateSync(raw, { level: 9 })),
    chunk("IEND", Buffer.alloc(0)),
  ]);
}
