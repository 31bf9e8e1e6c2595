#!/usr/bin/python3
"""Rewrites a safetensors file with every tensor in another float type.

Usage: retype_safetensors.py SRC DST_LOW DST_ROUNDED_F32 (F16|BF16)
DST_LOW holds the tensors in the low-precision type; DST_ROUNDED_F32 holds the same rounded
values as float32, so that both must give identical results.
"""
import json
import struct
import sys

import numpy as np


def read(path):
    raw = open(path, "rb").read()
    (n,) = struct.unpack("<Q", raw[:8])
    header = json.loads(raw[8:8 + n])
    meta = header.pop("__metadata__", None)
    base = 8 + n
    out = {}
    for name, d in header.items():
        a, b = d["data_offsets"]
        out[name] = np.frombuffer(raw[base + a:base + b], dtype="<f4").reshape(d["shape"])
    return out, meta


def write(path, tensors, dtype_name, meta):
    header, blobs, offset = {}, [], 0
    for name, (arr, blob) in tensors.items():
        header[name] = {"dtype": dtype_name, "shape": list(arr.shape), "data_offsets": [offset, offset + len(blob)]}
        blobs.append(blob)
        offset += len(blob)
    if meta is not None:
        header["__metadata__"] = meta
    text = json.dumps(header).encode()
    text += b" " * (-len(text) % 8)
    with open(path, "wb") as f:
        f.write(struct.pack("<Q", len(text)) + text + b"".join(blobs))


def main():
    src, low_path, f32_path, kind = sys.argv[1:5]
    tensors, meta = read(src)
    low, rounded = {}, {}
    for name, arr in tensors.items():
        if kind == "F16":
            half = arr.astype("<f2")
            low[name] = (half, half.tobytes())
            back = half.astype("<f4")
        else:
            bits = (arr.view("<u4") >> 16).astype("<u2")
            low[name] = (arr, bits.tobytes())
            back = (bits.astype("<u4") << 16).view("<f4")
        rounded[name] = (back, back.astype("<f4").tobytes())
    write(low_path, low, kind, meta)
    write(f32_path, rounded, "F32", meta)


if __name__ == "__main__":
    main()
