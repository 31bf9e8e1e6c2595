#!/usr/bin/python3
"""Rewrites a folder's model.safetensors as pytorch_model.bin, the zip-of-pickle layout in
which PyTorch saves a state dict, using CPython's own pickle module (so the reader is tested
against a real pickler, not against a writer of ours). No torch is needed: the few names the
pickle refers to are stand-ins registered under their usual module names.

Usage: to_torch_archive.py SAFETENSORS OUT_BIN
The embeddings are stored up to four times over one shared storage (tied weights), and the biases
of the first encoder attention share one storage at different offsets.
"""
import collections
import json
import pickle
import struct
import sys
import types
import zipfile

torch = types.ModuleType("torch")
torch_utils = types.ModuleType("torch._utils")


class FloatStorage:
    pass


def _rebuild_tensor_v2(*args):
    raise RuntimeError("never called")


FloatStorage.__module__ = "torch"
_rebuild_tensor_v2.__module__ = "torch._utils"
torch.FloatStorage = FloatStorage
torch_utils._rebuild_tensor_v2 = _rebuild_tensor_v2
torch._utils = torch_utils
sys.modules["torch"] = torch
sys.modules["torch._utils"] = torch_utils


class Storage:
    def __init__(self, key, data):
        self.key = key
        self.data = data  # bytes of float32


class Tensor:
    def __init__(self, storage, offset, shape):
        self.storage, self.offset, self.shape = storage, offset, tuple(shape)

    def __reduce__(self):
        stride, acc = [], 1
        for dim in reversed(self.shape):
            stride.insert(0, acc)
            acc *= dim
        return (_rebuild_tensor_v2,
                (self.storage, self.offset, self.shape, tuple(stride), False, collections.OrderedDict()))


class TorchPickler(pickle.Pickler):
    def persistent_id(self, obj):
        if isinstance(obj, Storage):
            return ("storage", FloatStorage, obj.key, "cpu", len(obj.data) // 4)
        return None


def main():
    src, dst = sys.argv[1], sys.argv[2]
    raw = open(src, "rb").read()
    (n,) = struct.unpack("<Q", raw[:8])
    header = json.loads(raw[8:8 + n])
    base = 8 + n
    tensors = {}
    for name, d in header.items():
        if name != "__metadata__":
            a, b = d["data_offsets"]
            tensors[name] = (d["shape"], raw[base + a:base + b])

    storages = []
    state = collections.OrderedDict()

    def storage(data):
        s = Storage(str(len(storages)), data)
        storages.append(s)
        return s

    shared_shape, shared_bytes = tensors.pop("model.shared.weight")
    shared = storage(shared_bytes)
    for name in ("model.shared.weight", "model.encoder.embed_tokens.weight",
                 "model.decoder.embed_tokens.weight", "lm_head.weight"):
        if name not in tensors:
            state[name] = Tensor(shared, 0, shared_shape)

    group = ["model.encoder.layers.0.self_attn.%s_proj.bias" % p for p in "qkv"]
    packed = storage(b"".join(tensors[g][1] for g in group))
    offset = 0
    for g in group:
        shape, data = tensors.pop(g)
        state[g] = Tensor(packed, offset, shape)
        offset += len(data) // 4

    for name, (shape, data) in tensors.items():
        state[name] = Tensor(storage(data), 0, shape)
    state._metadata = collections.OrderedDict([("", {"version": 1})])

    import io
    buf = io.BytesIO()
    TorchPickler(buf, protocol=2).dump(state)
    with zipfile.ZipFile(dst, "w", zipfile.ZIP_STORED) as z:
        z.writestr("archive/data.pkl", buf.getvalue())
        z.writestr("archive/byteorder", "little")
        for s in storages:
            z.writestr("archive/data/" + s.key, s.data)
        z.writestr("archive/version", "3\n")


if __name__ == "__main__":
    main()
