#!/usr/bin/env python3
"""Reference values of the bottleneck analysis, for ba_reference_test.cpp.

Two projections over the 12 delivery channels and the 75 intervention slots, computed here straight from
the rules of the analysis:

- the frontier model of every channel: projection 1 with bottleneck reductions per line (total reductions
  T_k and frontiers F_k, indicator 5 bounded by the lowest baseline and frontier of indicators 1-3,
  indicators 6 and 7 by the one before), projection 2 with national targets (F_k = max(N, B_k), T_k from
  the target and the baseline, indicator 5 without reduction once its frontier reaches the lowest of 1-3);
- the bottleneck-adjusted coverage of every intervention through every channel;
- the total coverage frontier of every intervention: the last delivering channel of each level gives the
  level's coverage, weighted by the intervention's share at the level.

The channel coverage is the intervention's own coverage through the channel; the level's share weights it
once, in the total (weighting it in both places gave an intervention that no channel raises the baseline
times the sum of its squared shares).

The case is uneven on purpose: the channels' values differ by channel and indicator, and channels are
built so that each side of every minimum and maximum of the frontier model decides somewhere (the lowest
baseline of 1-3 above and below indicator 5's, the lowest frontier above and below that, indicator 5's
reduction above 100 so that its bound decides, indicator 6's baseline above indicator 5's frontier);
national targets above, at and below the baselines, a baseline of 0; channels without reductions and with
a reduction only on indicator 4 (which the model leaves alone but the channel's sum counts); interventions
active and not, delivered through no channel, through two channels of one level (the last one wins), at a
level without a delivering channel, and with a share of 0 at a level it is delivered at.

    python3 ba_reference.py > ba_reference.txt
"""

out = []


def put(kind, field, idx, value):
    out.append('%s %s %s %r' % (kind, field, ' '.join(str(i) for i in idx), float(value)))


class Lcg:
    """A small generator of its own, so the case does not depend on a library's sequence."""

    def __init__(self, seed):
        self.s = seed

    def next(self):
        self.s = (self.s * 1103515245 + 12345) % 2147483648
        return self.s / 2147483648.0

    def pick(self, lo, hi):
        return lo + (hi - lo) * self.next()

    def whole(self, lo, hi):
        return lo + int((hi - lo + 1) * self.next())


NCHAN, NINT = 12, 75
USED = (1, 2, 3, 5, 6, 7)


def level_of(c):
    return 1 if c <= 4 else 2 if c <= 8 else 3 if c <= 10 else 4


CHANNELS_OF = {1: (1, 2, 3, 4), 2: (5, 6, 7, 8), 3: (9, 10), 4: (11, 12)}

rng = Lcg(20240601)

# ---- Delivery of the interventions (the health-system core's mapping) and the intervention list ---------
deliv = {}
for i in range(1, NINT + 1):
    for c in range(1, NCHAN + 1):
        deliv[i, c] = 1 if rng.next() < 0.28 else 0
for c in range(1, NCHAN + 1):
    deliv[1, c] = 0                      # slot 1: through no channel
for c in range(1, NCHAN + 1):
    deliv[2, c] = 1 if c in (2, 3) else 0    # slot 2: two channels of level 1, the last (3) wins
    deliv[3, c] = 1 if c in (6,) else 0      # slot 3: level 2 only, but with shares at levels 1 and 2
    deliv[4, c] = 1 if c in (1, 9, 11) else 0  # slot 4: three levels, a share of 0 at level 3
active = {i: 1 if (i % 3 != 0) else 0 for i in range(1, NINT + 1)}
active[2] = active[3] = active[4] = 1

base = {i: round(rng.pick(0, 100), 3) for i in range(1, NINT + 1)}
base[4] = 36.0
share = {}
for i in range(1, NINT + 1):
    levels = [L for L in (1, 2, 3, 4) if any(deliv[i, c] for c in CHANNELS_OF[L])]
    for L in (1, 2, 3, 4):
        share[i, L] = 0.0
    if i == 3:
        share[i, 1], share[i, 2] = 40.0, 60.0
        continue
    if i == 4:
        share[i, 1], share[i, 2], share[i, 3], share[i, 4] = 60.0, 0.0, 0.0, 40.0
        continue
    if not levels:
        share[i, 1 + i % 4] = 100.0 if i % 2 else 0.0
        continue
    weights = [rng.pick(0.2, 1.0) for _ in levels]
    total = sum(weights)
    left = 100.0
    for n, L in enumerate(levels):
        v = left if n == len(levels) - 1 else round(100.0 * weights[n] / total, 2)
        share[i, L] = v
        left -= v

# ---- The frontier model ---------------------------------------------------------------------------------


def reduction_mode(B, R):
    T, F = {}, {}
    for k in USED:
        T[k] = R[k, 1] + R[k, 2] + R[k, 3] + R[k, 4]
    for k in (1, 2, 3):
        F[k] = ((1 - B[k] / 100) * (T[k] / 100) + B[k] / 100) * 100
    m = min(B[1], B[2], B[3])
    x = max(m, B[5])
    y = min(F[1], F[2], F[3])
    z = max(y, x)
    w = (z / 100 - B[5] / 100) * (T[5] / 100) + B[5] / 100
    F[5] = min(w * 100, z)
    for k in (6, 7):
        P = F[k - 1]
        w = (P / 100 - B[k] / 100) * (T[k] / 100) + B[k] / 100
        F[k] = min(w * 100, P)
    return T, F


def target_mode(B, N):
    T, F = {}, {}
    for k in USED:
        F[k] = N if k == 7 else max(N, B[k])
    for k in USED:
        if B[k] >= F[k]:
            T[k] = 0.0
        elif k == 5 and F[5] >= min(F[1], F[2], F[3]):
            T[k] = 0.0
        elif B[k] == 0:
            T[k] = 0.0
        else:
            T[k] = 100 * (F[k] - B[k]) / B[k]
    return T, F


tot_red = {}   # (p, c, k) -> percent, all seven indicators
frontier = {}  # (p, c, k)

for p in (1, 2):
    put('set', 'Mode', (p,), 1 if p == 2 else 0)
    for i in range(1, NINT + 1):
        put('set', 'Active', (p, i), active[i])
        put('set', 'Base', (p, i), base[i])
        for c in range(1, NCHAN + 1):
            put('set', 'Deliv', (p, i, c), deliv[i, c])
        for L in (1, 2, 3, 4):
            put('set', 'Share', (p, i, L), share[i, L])

    for c in range(1, NCHAN + 1):
        B = {k: round(rng.pick(5, 95), 2) for k in range(1, 8)}
        R = {(k, l): round(rng.pick(0, 14), 1) for k in range(1, 8) for l in range(1, 5)}
        N = round(rng.pick(30, 95), 1)
        if p == 1:
            if c == 1:    # the lowest baseline of 1-3 above indicator 5's; frontiers of 1-3 above it too
                B.update({1: 60, 2: 70, 3: 65, 5: 20})
            elif c == 2:  # indicator 5's baseline above the lowest of 1-3 and above their frontiers
                B.update({1: 20, 2: 25, 3: 30, 5: 80})
                for l in range(1, 5):
                    R[1, l] = R[2, l] = R[3, l] = 0.0
            elif c == 3:  # indicator 5's reduction above 100: its bound decides
                R.update({(5, 1): 40, (5, 2): 40, (5, 3): 30, (5, 4): 0})
            elif c == 4:  # indicator 6's baseline above indicator 5's frontier, a small reduction
                B.update({1: 10, 2: 12, 3: 15, 5: 8, 6: 90})
                R.update({(6, 1): 5, (6, 2): 0, (6, 3): 0, (6, 4): 0})
            elif c in (5, 9):  # no reductions at all: the channel leaves its interventions at baseline
                for key in R:
                    R[key] = 0.0
        else:
            if c == 1:    # targets above, at and below the baselines; a baseline of 0
                N = 60.0
                B.update({1: 50, 2: 60, 3: 0, 5: 70, 6: 40, 7: 30})
            elif c == 2:  # indicator 5's frontier below the lowest of 1-3: its reduction counts
                N = 50.0
                B.update({1: 40, 2: 45, 3: 30, 5: 20})
            elif c == 5:  # a target below every baseline: nothing is reduced
                N = 3.0
        for k in range(1, 8):
            put('set', 'TracerBase', (p, c, k), B[k])
            for l in range(1, 5):
                put('set', 'Reduction', (p, c, k, l), R[k, l] if p == 1 else 0.0)
        put('set', 'Target', (p, c), N if p == 2 else 0.0)
        T, F = reduction_mode(B, R) if p == 1 else target_mode(B, N)
        # Indicator 4 takes no part in the model; what the channel holds for it still counts in its sum.
        t4 = 5.0 if (p == 1 and c == 9) else 0.0
        put('set', 'TotRed', (p, c, 4), t4)
        tot_red[p, c, 4] = t4
        frontier[p, c, 4] = 0.0
        for k in USED:
            tot_red[p, c, k] = T[k]
            frontier[p, c, k] = F[k]
            put('expect', 'TotRed', (p, c, k), T[k])
            put('expect', 'Frontier', (p, c, k), F[k])

# ---- Coverage through the channels and the total frontiers ----------------------------------------------


def channel_coverage(p, i, c):
    S = sum(tot_red[p, c, k] / 100 for k in range(1, 8))
    F7 = frontier[p, c, 7] / 100
    LC = share[i, level_of(c)]
    if LC == 0:
        return 0.0
    T = base[i] / 100
    if S == 0:
        return T
    if S > 0 and T > F7:
        return T
    return F7 if active[i] else T


for p in (1, 2):
    for i in range(1, NINT + 1):
        for c in range(1, NCHAN + 1):
            put('expect', 'ChannelCoverage', (p, i, c), channel_coverage(p, i, c))
        total = 0.0
        for L in (1, 2, 3, 4):
            s = a = 0.0
            for j in CHANNELS_OF[L]:
                if deliv[i, j]:
                    s = share[i, L] / 100
                    a = channel_coverage(p, i, j)
            total += s * a
        put('expect', 'TotalFrontier', (p, i), total * 100)

print('# Bottleneck analysis reference case: see ba_reference.py')
print('\n'.join(out))
