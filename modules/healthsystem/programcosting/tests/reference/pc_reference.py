#!/usr/bin/env python3
"""Reference values of program costing, for pc_reference_test.cpp.

Two projections whose detail costing differs by program area, cost line and year, shown for one area: the
display table takes every item line of year index t from the year slot t - 1, leaves the lines under header
rows out, and puts in each of the nine category rows the sum of its item lines. The costing years are those
of the first projection's core (year indexes 4..10 here); other years stay 0.

The worked lines of the training category, over the first projection's area 5 and year indexes 1..11:
training (cost per trainee times the staff to be trained, summed over three types), training of trainers
(trainers needed from the trainees per course and per trainer, the larger of that and the trainers per
course, the share added, the fixed part less its percent, times the cost per trainer; a type without
trainees per course or per trainer adds nothing), and the development of training materials and of
curricula (the activity costs of every type marked for development whose development year is the calendar
year of t). All of it in 4-byte float arithmetic, each operation rounded, as the program holds the values.

    python3 pc_reference.py > pc_reference.txt
"""

import struct

F, L = 3, 10  # the core's first analysis year index and final costing year index
FIRST_YEAR = 2010
AREA, OTHER_AREA = 5, 2
YEARS = range(1, 12)


def f32(x):
    return struct.unpack("f", struct.pack("f", float(x)))[0]


def header_rows():
    return {1, 6, 12, 18, 27, 31, 35, 39, 43}


def detail(p, a, row, slot):
    return ((p * 7 + a * 3 + row * 11 + slot * 5) % 97) * 125.5 + (row % 4) * 0.25


out = []


def put(kind, name, *idx_value):
    *idx, value = idx_value
    v = float(value)
    text = repr(int(v)) if v == int(v) else repr(v)
    out.append(" ".join([kind, name] + [str(i) for i in idx] + [text]))


# ---- inputs
put("set", "FirstYrOXAIndex", F)
put("set", "FinalYrCostingIndex", L)
for p in (1, 2):
    for a in (AREA, OTHER_AREA):
        for row in range(1, 51):
            for slot in range(1, 13):
                put("set", "Detail", p, a, row, slot, detail(p, a, row, slot))

# Training types of area 5: parameters k -> value; staff to be trained by year index.
T = {
    1: {1: 120.5, 5: 300, 6: 4, 7: 1, 8: 50, 9: 10, 32: 20, 33: 2, 11: 1, 12: 2015,
        **{k: 10 * k + 0.5 for k in range(34, 41)}, 31: 77},
    2: {1: 87.25, 5: 410, 6: 2.5, 7: 3, 8: 12.5, 9: 25, 32: 15, 33: 4, 11: 1, 12: 2017,
        **{k: 3 * k for k in range(34, 41)}, 31: 12.75},
    3: {1: 51, 5: 999, 6: 7, 7: 0, 8: 0, 9: 0, 32: 30, 33: 3, 11: 2, 12: 2015,  # no trainees per trainer
        **{k: 1000 + k for k in range(34, 41)}, 31: 5},
}
S = {1: {t: (t * 13) % 41 for t in YEARS}, 2: {t: 0 if t % 3 == 0 else (t * 29) % 53 + 0.5 for t in YEARS},
     3: {t: t * 4 for t in YEARS}}
C = {
    1: {2: 1, 3: 2016, **{k: 100 * k + 0.25 for k in range(23, 30)}, 22: 40},
    2: {2: 1, 3: 2019, **{k: 7 * k for k in range(23, 30)}, 22: 0.5},
    3: {2: 0, 3: 2016, **{k: 5 for k in range(23, 30)}, 22: 9},
}
put("set", "NumTrainingTypes", AREA, len(T))
put("set", "NumCurricTypes", AREA, len(C))
for i, params in T.items():
    for k, v in params.items():
        put("set", "TrainingRec", AREA, i, k, v)
    for t, v in S[i].items():
        put("set", "StaffToTrain", AREA, i, t, v)
for i, params in C.items():
    for k, v in params.items():
        put("set", "CurricRec", AREA, i, k, v)

# ---- the display table
for p in (1, 2):
    for t in range(1, 13):
        table = {r: 0.0 for r in range(1, 51)}
        if F + 1 <= t <= L:
            for r in range(2, 51):
                if r not in header_rows():
                    table[r] = f32(detail(p, AREA, r - 1, t - 1))
            header, s = 1, 0.0
            for r in range(2, 52):
                if r > 50 or r in header_rows():
                    table[header] = s
                    s, header = 0.0, r
                else:
                    s = f32(s + table[r])
        for r in range(1, 51):
            put("expect", "Table", r, p, t, table[r])


# ---- the worked lines
def tp(i, k):
    return f32(T[i].get(k, 0))


def cp(i, k):
    return f32(C[i].get(k, 0))


for t in YEARS:
    s = 0.0
    for i in T:
        s = f32(s + f32(tp(i, 1) * f32(S[i][t])))
    put("expect", "TrainingCost", t, s)

    s = 0.0
    for i in T:
        st = f32(S[i][t])
        if tp(i, 32) == 0 or tp(i, 7) == 0:
            continue
        r = f32(tp(i, 9) / 100)
        q = f32(tp(i, 8) / 100)
        x = f32(st / tp(i, 32)) if st > 0 else 0.0
        x = max(x, 0.0)
        y = max(f32(f32(tp(i, 33) * x) / tp(i, 7)), tp(i, 33)) if x > 0 else 0.0
        z = f32(f32(1 + r) * y)
        w = f32(z + f32(tp(i, 6) * f32(1 - q))) if z > 0 else 0.0
        s = f32(s + f32(tp(i, 5) * w))
    put("expect", "ToTCost", t, s)

    year = FIRST_YEAR + t - 1
    s = 0.0
    for i in T:
        if tp(i, 11) != 1 or tp(i, 12) != year:
            continue
        for k in range(34, 41):
            s = f32(s + tp(i, k))
        s = f32(s + tp(i, 31))
    put("expect", "DevCost", t, s)

    s = 0.0
    for i in C:
        if cp(i, 2) != 1 or cp(i, 3) != year:
            continue
        for k in range(23, 30):
            s = f32(s + cp(i, k))
        s = f32(s + cp(i, 22))
    put("expect", "CurricCost", t, s)

print("# program-costing reference: python3 pc_reference.py")
print("\n".join(out))
