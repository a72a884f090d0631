#!/usr/bin/env python3
"""Reference values of the aggregate tool's weighted means by sex and age, for ag_aggregate_test.cpp.

Three projections of four years (2000-2003) whose women and men differ in proportion in every age group,
each projection in its own way, and whose HIV populations in the final year differ by sex and age group
(none at all for males of age group 1, so that its weight is 0 in every projection). The aggregate of their
inputs is computed here from the tool's rules, projection by projection in list order:

    n = 1: x := x(1) w(1) / W;  n > 1: x := x + x(n) w(n) / W;
    W = 0: "zero" gives x := 0, "mean" builds x(1) / 3, then x + x(n) / 3.

    ASFR [y][a], a = 4..10        women of age group a in year y                    zero
    LE [y][s]                     population of sex s (all ages) in year y          zero
    MigrAgeDist [y][s][a]         net migrants of sex s in year y (see below)       zero
    HIVtoAIDS [s][t]              HIV population 15+ of sex s in the final year     mean
    ChildrenHIVtoAIDS [t]         HIV population 0-14 of both sexes, final year     mean
    ProgAIDSDeathNoART [s][t]     HIV population 15+ of sex s in the final year     mean
    DistOfHIV [y][s][a]           HIV population of sex s, age group a, final year  mean

Net migrants are numbers of people: MigrRate [y][s] of the aggregate is the sum of the projections' (held in
single precision as it is built up), and their distribution by age, MigrAgeDist, follows the migrants of each
projection, so that each age group holds the sum of the projections' migrants of that age. Where the migrants
of a sex add up to 0 in a year, or where a share of an age group so built would lie outside -999..999 percent
(the migration editor's limits; the migrants nearly cancel out), the distribution takes the population of sex
s, age group a, in year y as its weights instead. The fixture has one year and sex of each kind.

The results are named after their input with "Agg" before it. The total weights W are summed over the projections in single precision (4-byte floats), and the running
values of fertility, life expectancy and migration are held in single precision between projections.

    python3 ag_reference.py > ag_reference.txt
"""

import random
import struct


def f32(x):
    return struct.unpack('f', struct.pack('f', x))[0]


PRJ, YEARS, FINAL = 3, 4, 4
rnd = random.Random(8904)
out = ['# Reference values of the aggregate tool: python3 ag_reference.py > ag_reference.txt']


def put(kind, field, idx, value):
    out.append('%s %s %s %r' % (kind, field, ' '.join(str(i) for i in idx), float(value)))


# ---- Populations: [n][g][y][s], age groups 1..17, group 0 all ages, sex 0 both -----------------------------
pop = {}
for n in range(1, PRJ + 1):
    for y in range(1, YEARS + 1):
        for g in range(1, 18):
            base = 60000 - 3000 * g + 4000 * n + 500 * y
            pop[n, g, y, 1] = int(base * rnd.uniform(0.5, 1.5))
            pop[n, g, y, 2] = int(base * rnd.uniform(0.5, 1.5))
            pop[n, g, y, 0] = pop[n, g, y, 1] + pop[n, g, y, 2]
        for s in range(3):
            pop[n, 0, y, s] = sum(pop[n, g, y, s] for g in range(1, 18))
        for g in range(18):
            for s in range(3):
                put('set', 'Pop', (n, g, y, s), pop[n, g, y, s])

hiv = {}
for n in range(1, PRJ + 1):
    for g in range(1, 18):
        for s in (1, 2):
            hiv[n, g, s] = 0 if (g == 1 and s == 1) else rnd.randint(0, 9000 if 4 <= g <= 10 else 2500)
        hiv[n, g, 0] = hiv[n, g, 1] + hiv[n, g, 2]
    for s in range(3):
        hiv[n, 0, s] = sum(hiv[n, g, s] for g in range(1, 18))
    for g in range(18):
        for s in range(3):
            put('set', 'HIV', (n, g, FINAL, s), hiv[n, g, s])


def total(weight):
    """W: the weights of all projections summed in single precision."""
    t = 0.0
    for n in range(1, PRJ + 1):
        t = f32(t + weight(n))
    return t


def aggregate(xs, weight, rule, single):
    """The running value over the projections; xs[n] the input of projection n."""
    W = total(weight)
    x = 0.0
    for n in range(1, PRJ + 1):
        if W == 0:
            x = 0.0 if rule == 'zero' else (xs[n] / PRJ if n == 1 else x + xs[n] / PRJ)
        else:
            x = xs[n] * weight(n) / W if n == 1 else x + xs[n] * weight(n) / W
        if single:
            x = f32(x)
    return x


def inputs(field, idx, low, high):
    xs = {}
    for n in range(1, PRJ + 1):
        xs[n] = f32(rnd.uniform(low, high))
        put('set', field, (n,) + idx, xs[n])
    return xs


for y in range(1, YEARS + 1):
    for a in range(4, 11):
        xs = inputs('ASFR', (y, a), 5, 300)
        put('expect', 'AggASFR', (y, a), aggregate(xs, lambda n: pop[n, a, y, 2], 'zero', True))
    for s in (1, 2):
        xs = inputs('LE', (y, s), 45, 80)
        put('expect', 'AggLE', (y, s), aggregate(xs, lambda n: pop[n, 0, y, s], 'zero', True))
        # Whole numbers of migrants; in year 2 the males' add up to 0, in year 3 the females' nearly cancel.
        migrants = {n: rnd.randint(-5000, 5000) for n in range(1, PRJ + 1)}
        if (y, s) == (2, 1):
            migrants[3] = -(migrants[1] + migrants[2])
        if (y, s) == (3, 2):
            migrants = {1: 3000, 2: -2999, 3: 0}
        for n in range(1, PRJ + 1):
            put('set', 'MigrRate', (n, y, s), migrants[n])
        migrants_total = total(lambda n: migrants[n])
        x = 0.0
        for n in range(1, PRJ + 1):
            x = f32(migrants[n] if n == 1 else x + migrants[n])
        put('expect', 'AggMigrRate', (y, s), x)
        dists = {a: inputs('MigrAgeDist', (y, s, a), 0, 15) for a in range(1, 18)}
        by_migrants = migrants_total != 0 and all(
            abs(sum(dists[a][n] * migrants[n] / migrants_total for n in range(1, PRJ + 1))) <= 999
            for a in range(1, 18))
        assert by_migrants == ((y, s) not in ((2, 1), (3, 2))), (y, s)
        for a in range(1, 18):
            weight = (lambda n: migrants[n]) if by_migrants else (lambda n: pop[n, a, y, s])
            put('expect', 'AggMigrAgeDist', (y, s, a), aggregate(dists[a], weight, 'zero', True))


def hiv15plus(n, s):
    return sum(hiv[n, g, s] for g in range(4, 18))


for s in (1, 2):
    for t in range(1, 31):
        xs = inputs('HIVtoAIDS', (s, t), 0, 12)
        put('expect', 'AggHIVtoAIDS', (s, t), aggregate(xs, lambda n: hiv15plus(n, s), 'mean', False))
        xs = inputs('ProgAIDSDeathNoART', (s, t), 0, 40)
        put('expect', 'AggProgAIDSDeathNoART', (s, t), aggregate(xs, lambda n: hiv15plus(n, s), 'mean', False))
for t in range(1, 31):
    xs = inputs('ChildrenHIVtoAIDS', (t,), 0, 30)
    put('expect', 'AggChildrenHIVtoAIDS', (t,),
        aggregate(xs, lambda n: sum(hiv[n, g, 0] for g in (1, 2, 3)), 'mean', False))
for y in range(1, YEARS + 1):
    for s in (1, 2):
        for a in range(1, 18):
            xs = inputs('DistOfHIV', (y, s, a), 0, 3)
            put('expect', 'AggDistOfHIV', (y, s, a), aggregate(xs, lambda n: hiv[n, a, s], 'mean', False))

print('\n'.join(out))
