#!/usr/bin/python3
"""Independent reference of the local translation model, in NumPy (float64).

Usage: reference.py MODEL_FOLDER REQUEST_JSON
The request holds {"sources": [[ids...], ...], "logit_steps": n, "max_new_tokens": m}.
Prints {"results": [{"greedy": [...], "beam": [...], "beam_score": s,
                     "greedy_logits": [[...], ...]}, ...]} on standard output.

Written from the architecture, not from the C++ code: post-norm transformer, embeddings
scaled by sqrt(d_model), sinusoidal positions (sine half, then cosine half), output
projection (lm_head.weight, else the tied embeddings) plus final_logits_bias, greedy or beam search over log-probabilities.
"""
import json
import math
import struct
import sys

import numpy as np


def load_safetensors(path):
    with open(path, "rb") as f:
        raw = f.read()
    (n,) = struct.unpack("<Q", raw[:8])
    header = json.loads(raw[8:8 + n])
    base = 8 + n
    out = {}
    for name, desc in header.items():
        if name == "__metadata__":
            continue
        assert desc["dtype"] == "F32"
        a, b = desc["data_offsets"]
        out[name] = np.frombuffer(raw[base + a:base + b], dtype="<f4").astype(np.float64).reshape(desc["shape"])
    return out


def sinusoids(n_pos, dim):
    table = np.zeros((n_pos, dim))
    pos = np.arange(n_pos)[:, None]
    angles = pos / np.power(10000.0, 2 * (np.arange(dim) // 2) / dim)[None, :]
    half = (dim + 1) // 2
    table[:, :half] = np.sin(angles[:, 0::2])
    table[:, half:] = np.cos(angles[:, 1::2])
    return table


ACT = {
    "swish": lambda x: x / (1 + np.exp(-x)),
    "silu": lambda x: x / (1 + np.exp(-x)),
    "relu": lambda x: np.maximum(x, 0),
    "gelu": lambda x: 0.5 * x * (1 + np.vectorize(math.erf)(x / math.sqrt(2))),
    "gelu_new": lambda x: 0.5 * x * (1 + np.tanh(math.sqrt(2 / math.pi) * (x + 0.044715 * x ** 3))),
}


class Model:
    def __init__(self, folder):
        with open(folder + "/config.json", encoding="utf-8") as f:
            self.cfg = json.load(f)
        gen = dict(self.cfg)
        try:
            with open(folder + "/generation_config.json", encoding="utf-8") as f:
                gen.update(json.load(f))
        except FileNotFoundError:
            pass
        self.gen = gen
        self.w = load_safetensors(folder + "/model.safetensors")
        c = self.cfg
        self.d = c["d_model"]
        self.scale = math.sqrt(self.d) if c.get("scale_embedding") else 1.0
        self.emb = self.w["model.shared.weight"]
        self.out = self.w.get("lm_head.weight", self.emb)
        self.bias = self.w.get("final_logits_bias", np.zeros((1, c["vocab_size"])))[0]
        self.pos = sinusoids(c.get("max_position_embeddings", 512), self.d)
        self.act = ACT[c.get("activation_function", "swish")]

    def lin(self, x, name):
        return x @ self.w[name + ".weight"].T + self.w[name + ".bias"]

    def ln(self, x, name):
        mu = x.mean(-1, keepdims=True)
        var = ((x - mu) ** 2).mean(-1, keepdims=True)
        return (x - mu) / np.sqrt(var + 1e-5) * self.w[name + ".weight"] + self.w[name + ".bias"]

    def attend(self, xq, xkv, name, heads, causal):
        hd = self.d // heads
        q = self.lin(xq, name + ".q_proj") * hd ** -0.5
        k = self.lin(xkv, name + ".k_proj")
        v = self.lin(xkv, name + ".v_proj")
        out = np.zeros_like(q)
        for h in range(heads):
            s = slice(h * hd, (h + 1) * hd)
            scores = q[:, s] @ k[:, s].T
            if causal:
                n = scores.shape[0]
                scores = scores + np.triu(np.full((n, n), -np.inf), 1)
            scores = np.exp(scores - scores.max(-1, keepdims=True))
            scores /= scores.sum(-1, keepdims=True)
            out[:, s] = scores @ v[:, s]
        return self.lin(out, name + ".out_proj")

    def encode(self, ids):
        c = self.cfg
        x = self.emb[ids] * self.scale + self.pos[: len(ids)]
        for i in range(c["encoder_layers"]):
            p = "model.encoder.layers.%d." % i
            x = self.ln(x + self.attend(x, x, p + "self_attn", c["encoder_attention_heads"], False),
                        p + "self_attn_layer_norm")
            x = self.ln(x + self.lin(self.act(self.lin(x, p + "fc1")), p + "fc2"), p + "final_layer_norm")
        return x

    def next_logits(self, memory, prefix):
        """Logits for the token after `prefix` (the whole prefix is recomputed, no cache)."""
        c = self.cfg
        x = self.emb[prefix] * self.scale + self.pos[: len(prefix)]
        for i in range(c["decoder_layers"]):
            p = "model.decoder.layers.%d." % i
            heads = c["decoder_attention_heads"]
            x = self.ln(x + self.attend(x, x, p + "self_attn", heads, True), p + "self_attn_layer_norm")
            x = self.ln(x + self.attend(x, memory, p + "encoder_attn", heads, False), p + "encoder_attn_layer_norm")
            x = self.ln(x + self.lin(self.act(self.lin(x, p + "fc1")), p + "fc2"), p + "final_layer_norm")
        return x[-1] @ self.out.T + self.bias


def eos_ids(gen):
    e = gen["eos_token_id"]
    return set(e if isinstance(e, list) else [e])


def restrict(scores, generated, step, gen, limit):
    """Bans the last token of each bad-words sequence whose prefix ends the history, and
    leaves only the forced end token at the last step."""
    scores = scores.copy()
    for bad in gen.get("bad_words_ids") or []:
        if not bad:
            continue
        prefix = bad[:-1]
        if len(prefix) <= len(generated) and (not prefix or generated[-len(prefix):] == prefix):
            scores[bad[-1]] = -np.inf
    forced = gen.get("forced_eos_token_id")
    if forced is not None and step == limit - 1:
        scores[:] = -np.inf
        scores[forced] = 0.0
    return scores


def log_softmax(v):
    m = v.max()
    return v - m - np.log(np.exp(v - m).sum())


def greedy(model, ids, limit, logit_steps):
    gen = model.gen
    memory = model.encode(ids)
    prefix = [gen["decoder_start_token_id"]]
    logits_seen = []
    for step in range(limit):
        logits = model.next_logits(memory, prefix)
        if step < logit_steps:
            logits_seen.append(logits.tolist())
        tok = int(np.argmax(restrict(logits, prefix[1:], step, gen, limit)))
        prefix.append(tok)
        if tok in eos_ids(gen):
            break
    return prefix[1:], logits_seen


def beam(model, ids, limit):
    gen = model.gen
    width = gen["num_beams"]
    lp = gen.get("length_penalty", 1.0)
    early = gen.get("early_stopping", False)
    memory = model.encode(ids)
    start = gen["decoder_start_token_id"]
    running = [([], 0.0)]
    finished = []  # (normalised score, tokens)

    def add(tokens, total, length):
        finished.append((total / length ** lp, tokens))
        finished.sort(key=lambda h: -h[0])
        del finished[width:]

    done = False
    for step in range(limit):
        cands = []
        for b, (tokens, total) in enumerate(running):
            logp = restrict(log_softmax(model.next_logits(memory, [start] + tokens)), tokens, step, gen, limit)
            for t in np.nonzero(np.isfinite(logp))[0]:
                cands.append((total + logp[t], b, int(t)))
        cands.sort(key=lambda c: (-c[0], c[1], c[2]))
        cands = cands[: 2 * width]
        length = step + 1
        nxt = []
        for rank, (score, b, t) in enumerate(cands):
            if len(nxt) == width:
                break
            if t in eos_ids(gen):
                if rank < width:
                    add(running[b][0] + [t], score, length)
                continue
            nxt.append((running[b][0] + [t], score))
        if len(finished) >= width:
            # "never": a running beam may still grow to the limit before it ends.
            reach = limit if early == "never" and lp > 0 else length
            if early is True or (cands and finished[-1][0] >= cands[0][0] / reach ** lp):
                done = True
        if not nxt:
            done = True
        running = nxt
        if done:
            break
    if not done:
        for tokens, total in running:
            add(tokens, total, len(tokens) + 1)
    return finished[0][1], finished[0][0]


def main():
    model = Model(sys.argv[1])
    with open(sys.argv[2], encoding="utf-8") as f:
        req = json.load(f)
    limit = req.get("max_new_tokens", 128)
    results = []
    for ids in req["sources"]:
        g, logits = greedy(model, ids, limit, req.get("logit_steps", 0))
        r = {"greedy": g, "greedy_logits": logits}
        if req.get("beam", True):
            bt, bs = beam(model, ids, limit)
            r["beam"] = bt
            r["beam_score"] = bs
        results.append(r)
    json.dump({"results": results}, sys.stdout)


if __name__ == "__main__":
    main()
