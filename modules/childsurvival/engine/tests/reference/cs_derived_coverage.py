#!/usr/bin/env python3
"""Reference values of the coverages the model derives from other coverages, for cs_coverage_test.cpp.

The rules:

- option 1: syphilis detection (12) from antenatal care (11), bands at 40, 75 and 95 with the multipliers
  0.2, 0.5, 0.8 and 1;
- option 2: from skilled attendance x (24) and clean birth practices y (25): antenatal corticosteroids (26),
  bands 30, 50, 95 with 0.1, 0.2, 0.5, 0.8; antibiotics for premature rupture (27), bands 30, 50, 95 with
  0.3, 0.5, 0.75, 1; comprehensive obstetric care (30), bands 30, 50, 90 with 0.1, 0.2, 0.6, 1; resuscitation
  in facilities (34), bands 30, 50, 90 with 0.1, 0.2, 0.5, 0.8; T, the births with basic care or more, bands
  30, 50, 90 with 0.1, 0.5, 0.75 and then every attended birth (1); basic care (29) T minus comprehensive care,
  essential care (28) x minus T; births without an attendant (35) 100 - x, clean practices at home births (36)
  y - x, resuscitation at home births (37) 0, births without clean practices (38) 100 - y;
- option 3: the safe-abortion methods 4, 5, 6 as 10/16, 5/16 and 1/16 of safe abortion (3).

A band rule taken literally jumps at each band edge (at 90 % attendance comprehensive care went from 53.9 to 90
and essential and basic care to 0). Mended: the multiplier runs straight from a band's own multiplier at its
lower edge (0 for the first band) to the next band's at the next edge, and from the last edge on it is the last
band's; the derived coverage is the input times that multiplier. So the rule's own value holds at every band
edge and nothing jumps.

Cases: each input either side of every band edge (a tenth of a point below and above), on the edge, in the
middle of each band, at 0 and at 100, with other coverages in the vector that the options must leave alone.

    python3 cs_derived_coverage.py > cs_derived_coverage.txt
"""


def multiplier(x, edges, factors):
    lower = 0.0
    for k, edge in enumerate(edges):
        if x < edge:
            return factors[k] + (factors[k + 1] - factors[k]) * (x - lower) / (edge - lower)
        lower = edge
    return factors[-1]


def band(x, edges, factors):
    return multiplier(x, edges, factors) * x


def derive(cov, options):
    c = dict(cov)
    if 1 in options:
        c[12] = band(c[11], (40, 75, 95), (0.2, 0.5, 0.8, 1))
    if 2 in options:
        x, y = c[24], c[25]
        c[26] = band(x, (30, 50, 95), (0.1, 0.2, 0.5, 0.8))
        c[27] = band(x, (30, 50, 95), (0.3, 0.5, 0.75, 1))
        c[30] = band(x, (30, 50, 90), (0.1, 0.2, 0.6, 1))
        c[34] = band(x, (30, 50, 90), (0.1, 0.2, 0.5, 0.8))
        t = band(x, (30, 50, 90), (0.1, 0.5, 0.75, 1))
        c[29] = t - c[30]
        c[28] = x - t
        c[35] = 100 - x
        c[36] = y - x
        c[37] = 0
        c[38] = 100 - y
    if 3 in options:
        c[4] = c[3] * 10 / 16
        c[5] = c[3] * 5 / 16
        c[6] = c[3] * 1 / 16
    return c


# What each set of options derives (an entry that stays 0 is checked too).
DERIVED = {(1,): (12,), (2,): (26, 27, 28, 29, 30, 34, 35, 36, 37, 38), (3,): (4, 5, 6)}
DERIVED[(1, 2, 3)] = DERIVED[(1,)] + DERIVED[(2,)] + DERIVED[(3,)]


def around(edges):
    points = [0, 100]
    lower = 0
    for e in edges:
        points += [e - 0.1, e, e + 0.1, (lower + e) / 2]
        lower = e
    points.append((lower + 100) / 2)
    return sorted(set(points))


def main():
    cases = []
    for anc in around((40, 75, 95)):
        cases.append(({11: anc, 12: 3, 24: 44, 3: 16}, (1,)))
    for sba in around((30, 50, 90, 95)):
        cases.append(({24: sba, 25: min(100, sba + 7.5), 28: 5, 29: 5, 37: 5, 11: 60, 12: 3}, (2,)))
    cases.append(({3: 32, 4: 1, 11: 80, 12: 3, 24: 89.9, 25: 95}, (3,)))
    cases.append(({3: 8, 11: 74.9, 24: 89.9, 25: 95}, (1, 2, 3)))
    cases.append(({3: 8, 11: 75.1, 24: 90.1, 25: 95}, (1, 2, 3)))
    for n, (cov, options) in enumerate(cases, start=1):
        print(f"# case {n}: options {','.join(map(str, options))}")
        full = {i: 0.0 for i in range(1, 76)}
        full.update({i: 0.5 * i for i in (1, 2, 7, 40, 75)})
        full.update(cov)
        print(f"set options {n} {sum(1 << o for o in options)}")
        for i in sorted(full):
            if full[i] != 0:
                print(f"set cov {n} {i} {full[i]!r}")
        derived = derive(full, options)
        for i in sorted(derived):
            if full[i] != 0 or derived[i] != full[i] or i in DERIVED.get(options, ()):
                print(f"expect cov {n} {i} {derived[i]!r}")


main()
