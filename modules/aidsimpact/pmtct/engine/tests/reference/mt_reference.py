#!/usr/bin/env python3
"""Reference values of a small PMTCT calculation, for mt_reference_test.cpp.

Four years with different inputs in every year: a programme that treats women with option 3 (not the first
option, not the last), a year in which nobody is treated and the number of counsellors is 0, and a year in
which every untreated woman falls in transmission column 1 (no mixed or replacement feeding). The demography's
births, prevalence and incidence of women 15-49 and child mortality are given per year. Every value is
computed here from the rules of the calculation (working values W1..W26, the three groups of women by delivery
and feeding column, totals and results), holding each stored value as a 4-byte float as the calculation does.

Writes the file the test reads (set: inputs, expect: results):
    python3 mt_reference.py > mt_reference.txt
"""

import struct

YEARS = range(1, 5)
OPTION = 3


def f32(x):
    return struct.unpack('f', struct.pack('f', x))[0]


out = []


def put(kind, field, idx, value):
    out.append('%s %s %s %r' % (kind, field, ' '.join(str(i) for i in idx), float(value)))


# ---- Inputs: S[k][y] --------------------------------------------------------------------------------------
BASE = {27: 96, 28: 93, 1: 78, 2: 88, 3: 91, 7: 87, 8: 83, 9: 92, 10: 94, 11: 22, 12: 31, 13: 11, 29: 12,
        30: 38, 31: 27, 32: 2.5, 33: 480, 15: 3.5, 16: 2.25, 17: 1.75, 18: 6.5, 19: 7.75, 20: 2.5, 21: 140,
        22: 0.85, 23: 5.5, 24: 0.45, 25: 880, 26: 390, 4: 350, 5: 0.35, 6: 1.25, 14: 2.0}
for k in range(46, 54):
    BASE[k] = 10.0 + 3.5 * (k - 45)
S = {}
for y in YEARS:
    for k in range(1, 54):
        v = BASE.get(k, 0.0)
        if v:
            v = v * (1 + 0.013 * (y - 1) * ((k % 5) - 2))  # every input moves from year to year
        S[k, y] = f32(v)
# Year 3: nobody treated (no woman accepts treatment), no counsellors.
S[10, 3] = 0.0
S[4, 3] = 0.0
# Year 4: no mixed or replacement feeding.
S[30, 4] = 0.0
S[31, 4] = 0.0
for (k, y), v in sorted(S.items()):
    put('set', 'STDInputVar', (k, y), v)  # zeros too: they replace the object's defaults

TP = {}
for t in range(1, 9):
    for d in (1, 2):
        for c in (1, 2, 3):
            TP[t, d, c] = f32(0.02 * t + 0.01 * d + 0.03 * c + (0.11 if t == 8 else 0.0))
            put('set', 'TransProb', (t, d, c), TP[t, d, c])
put('set', 'TypeOfTreatment', (), OPTION)

DEMO = {}  # births, prevalence, incidence, child mortality of women 15-49 per year
for y in YEARS:
    DEMO[y] = (f32(150000 + 4300 * y + 700 * y * y), f32(0.061 + 0.004 * y), f32(0.0071 - 0.0006 * y),
               f32(92.0 - 3.5 * y))
    for i, v in enumerate(DEMO[y], 1):
        put('set', 'Demography', (y, i), v)


# ---- The calculation ---------------------------------------------------------------------------------------
def year(y):
    s = lambda k: S[k, y]
    B, prevF, incF, cmr = DEMO[y]
    W = [0.0] * 27
    W[1] = f32(s(27) * B / 100)
    W[2] = f32(s(28) * W[1] / 100)
    W[3] = f32(s(1) * W[2] / 100)
    W[4] = f32(s(2) * W[3] / 100)
    W[5] = f32((s(15) + s(16)) * W[4])
    W[6] = f32(s(24) * W[4])
    W[7] = f32(s(3) * W[4] / 100)
    W[8] = f32(prevF * W[7])
    W[9] = f32((s(18) + s(19)) * W[8])
    W[10] = f32(W[7] - W[8])
    W[11] = f32(s(17) * W[10])
    W[12] = f32(prevF * W[1])
    W[13] = f32(s(7) * W[8] / 100)
    W[14] = f32(s(8) * W[13] / 100)
    W[15] = f32(s(9) * W[14] / 100)
    W[16] = f32(s(20) * W[15])
    W[17] = f32(s(10) * W[15] / 100)
    W[18] = f32(s(45 + OPTION) * W[17])
    W[19] = f32(s(11) * W[17] / 100)
    W[20] = f32((s(11) / 100 - s(29) / 100) * W[17] * s(21))
    W[21] = f32(W[17] - W[19])
    W[22] = f32(W[1] - W[17])
    W[23] = f32(s(29) * W[22] / 100)
    W[24] = f32(W[22] - W[23])
    W[25] = f32(s(29) * W[1] / 100)
    W[26] = f32((1 - s(29) / 100) * W[1])
    den = s(31) / 100 + (1 - s(31) / 100) * s(32)
    M = 0.0 if den == 0 else f32(cmr / den)
    w = {1: s(32), 2: 1.0, 3: 1.0}
    n, q, i, r = {}, {}, {}, {}

    def infect(g, t):
        for d in (1, 2):
            for c in (1, 2, 3):
                i[g, d, c] = f32(TP[t, d, c] * n[g, d, c] * q[g, d, c])
                r[g, d, c] = f32((n[g, d, c] - i[g, d, c]) * M * w[c] / 1000 + i[g, d, c])

    X = {1: W[21], 2: W[19]}
    for d in (1, 2):
        n[1, d, 1] = f32((1 - s(13) / 100 - s(12) / 100) * X[d])
        n[1, d, 2] = f32(s(12) * X[d] / 100)
        n[1, d, 3] = f32(s(13) * X[d] / 100)
        for c in (1, 2, 3):
            q[1, d, c] = 1.0
    infect(1, OPTION)
    F = {d: f32(s(22) * n[1, d, 1] * s(23)) for d in (1, 2)}

    Y = {1: W[24], 2: W[23]}
    k = s(5) * W[17] / B if W[21] + W[19] != 0 else 0.0
    for d in (1, 2):
        n[2, d, 1] = f32((1 - s(31) / 100 - s(30) / 100 + k) * Y[d])
        if s(30) / 100 + s(31) / 100 != 0:
            n[2, d, 2] = f32((s(30) / 100 - s(30) * k / (s(31) + s(30))) * Y[d])
            n[2, d, 3] = f32((s(31) / 100 - s(31) * k / (s(31) + s(30))) * Y[d])
        else:
            n[2, d, 2] = n[2, d, 3] = 0.0
        q[2, d, 1] = f32((W[12] - W[17]) / (W[1] - W[17])) if W[1] - W[17] != 0 else 0.0
        q[2, d, 2] = q[2, d, 3] = f32((incF / 2) / (1 - prevF) + q[2, d, 1])
    infect(2, 8)

    Z = {1: W[26], 2: W[25]}
    for d in (1, 2):
        n[3, d, 1] = f32((1 - s(31) / 100 - s(30) / 100) * Z[d])
        n[3, d, 2] = f32(s(30) * Z[d] / 100)
        n[3, d, 3] = f32(s(31) * Z[d] / 100)
        q[3, d, 1] = prevF
        q[3, d, 2] = q[3, d, 3] = f32((incF / 2) / (1 - prevF) + prevF)
    infect(3, 8)

    Iprog = Inone = Rprog = Rnone = 0.0
    for d in (1, 2):
        for c in (1, 2, 3):
            Iprog = f32(Iprog + i[1, d, c])
            Iprog = f32(Iprog + i[2, d, c])
            Inone = f32(Inone + i[3, d, c])
    cost = f32(W[5] + W[9] + W[11] + W[18] + W[20] + F[2] + F[1])
    offset = f32(W[6] + W[16])
    for d in (1, 2):
        for c in (1, 2, 3):
            Rprog = f32(Rprog + r[1, d, c])
            Rprog = f32(Rprog + r[2, d, c])
            Rnone = f32(Rnone + r[3, d, c])

    R = {}

    def spared(none, prog):
        # Nobody treated: nothing spared, exactly; never a count below 0.
        return 0.0 if W[17] == 0 or none < prog else none - prog

    def ratio(a, b):
        return a / b if b > 0 else 0.0

    R[1] = f32(spared(Rnone, Rprog))
    R[19] = Iprog
    R[2] = f32(spared(Inone, Iprog))
    R[3] = f32(s(6) * W[7])
    R[4] = f32(R[2] + R[3])
    R[5] = f32(s(25) * R[2])
    R[6] = f32(s(26) * R[3])
    R[7] = f32(R[5] + R[6])
    R[8] = cost
    R[9] = f32(cost - offset - R[7])
    R[10] = f32(ratio(R[7], cost - offset))
    R[11] = f32(ratio(R[9], R[1]))
    R[12] = f32(ratio(R[9], R[2]))
    R[13] = f32(ratio(R[9], R[4]))
    R[14] = f32((s(11) / 100 - s(29) / 100) * W[19] * s(33) / 100000 * s(14))
    R[15] = f32(W[4] + prevF * W[4])
    R[16] = f32(30 * s(23) * (n[1, 1, 1] + n[1, 2, 1]))
    R[17] = W[19]
    R[18] = f32(W[3] / s(4)) if s(4) != 0 else 0.0
    R[20] = f32(s(15) * W[4])
    R[21] = f32(s(16) * W[4])
    R[22] = f32(s(18) * W[8] + s(17) * (W[4] - W[8]))
    R[23] = f32(s(19) * W[8])
    R[24] = W[18]
    R[25] = W[20]
    R[26] = f32(F[1] + F[2])
    return R


for y in YEARS:
    R = year(y)
    for k in range(1, 27):
        put('expect', 'CalcVar', (k, y), R[k])

print('\n'.join(out))
