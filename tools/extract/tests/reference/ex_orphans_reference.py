#!/usr/bin/env python3
"""Reference values of the extract tool's orphan rows (AIDS impact's indicator 126), for ex_job_test.cpp.

A projection of seven years whose AIDS-impact counts by age last birthday (categories 1..4), orphan counts
(types 5, 6 and 9) and single-age population of both sexes differ at every age 0..17 and every year, the
ages at the edges of the age groups (0, 5, 6, 11, 12, 17) included. The rows are computed here from the
extract's rules:

    kind  1: LB1 + LB2 + LB3 + LB4 - OR5 - OR6    kind  7: LB4
    kind  2: LB1 + LB3 - OR5                      kind  8: LB3 + LB4
    kind  3: LB1    kind 4: LB2                   kind  9: OR5
    kind  5: LB1 + LB2                            kind 10: OR6
    kind  6: LB3                                  kind 11: OR9
                                                  kind 12: POP

each by age group (ages 0..5, 6..11 and 12..17 summed per year, in that order) and then by single age 0..17.
The orphan model estimates orphans from the sixth year of a projection only: kinds 1..11 are expected from
year 6 on (the test checks that the years before are left empty, whatever the counts hold there); the
population (kind 12) in every year.

    python3 ex_orphans_reference.py > ex_orphans_reference.txt
"""

import random

YEARS = 7
FIRST_ESTIMATED = 6
rnd = random.Random(89)
out = ['# Reference values of the extract\'s orphan rows: python3 ex_orphans_reference.py > '
       'ex_orphans_reference.txt']

LB = {}   # (category 1..4, age, year) -> count
OR = {}   # (type 5, 6, 9, age, year) -> count
POP = {}  # (age, year) -> population of both sexes
for y in range(1, YEARS + 1):
    for age in range(18):
        for k in (1, 2, 3, 4):
            LB[k, age, y] = rnd.randint(1, 4000)
        # Orphans of types 5 and 6 are among the counts by age last birthday: kinds 1 and 2 stay positive.
        for k in (5, 6):
            OR[k, age, y] = rnd.randint(0, min(LB[1, age, y], LB[3, age, y]) // 2)
        OR[9, age, y] = rnd.randint(1, 3000)
        POP[age, y] = rnd.randint(20000, 900000)
        for k in (1, 2, 3, 4):
            out.append('set AgeLastBDay %d %d %d %d' % (y, k, age, LB[k, age, y]))
        for k in (5, 6, 9):
            out.append('set Orphans %d %d %d %d' % (k, age, y, OR[k, age, y]))
        out.append('set BigPop %d %d %d' % (y, age, POP[age, y]))


def value(kind, age, y):
    lb = lambda k: LB[k, age, y]
    orph = lambda k: OR[k, age, y]
    return {
        1: lb(1) + lb(2) + lb(3) + lb(4) - orph(5) - orph(6),
        2: lb(1) + lb(3) - orph(5),
        3: lb(1),
        4: lb(2),
        5: lb(1) + lb(2),
        6: lb(3),
        7: lb(4),
        8: lb(3) + lb(4),
        9: orph(5),
        10: orph(6),
        11: orph(9),
        12: POP[age, y],
    }[kind]


def estimated_years(kind):
    return range(1 if kind == 12 else FIRST_ESTIMATED, YEARS + 1)


for kind in range(1, 13):
    for first, last in ((0, 5), (6, 11), (12, 17)):
        for y in estimated_years(kind):
            out.append('expect Group %d %d %d %d' % (kind, last, y, sum(value(kind, a, y)
                                                                      for a in range(first, last + 1))))
for kind in range(1, 13):
    for age in range(18):
        for y in estimated_years(kind):
            out.append('expect Age %d %d %d %d' % (kind, age, y, value(kind, age, y)))

print('\n'.join(out))
