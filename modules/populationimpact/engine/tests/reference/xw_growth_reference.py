#!/usr/bin/env python3
"""Reference values of the population-impact growth series, for xw_growth_reference_test.cpp.

The three indicators that carry a value from year to year by a yearly growth rate, for two projections over
eight years whose rates change every year (up, down, zero, negative) and differ between the projections:

- economy 4, the product: G(1) = base (economy input 5, read at year 1) x 1,000,000; G(y) = G(y-1) x
  (1 + rate(y-1) / 100), the rate being economy input 6 of the year before y, so the rate of the last year
  shown carries nothing;
- economy 5, the product per person: economy 4 divided by the total population of the year (0 where the
  population is 0);
- agriculture 3, the production: Q(1) = base (agriculture input 2, at year 1) x 1,000; Q(y) = Q(y-1) x
  (1 + rate(y-1) / 100), the rate being agriculture input 3.

Each step is computed in double precision and kept as a 4-byte float, as the calculation keeps it. The total
population is the demography's population of both sexes and all ages times the projection's scale factor.
Every indicator is asked for over the whole range (years 1..8) and over a later part (years 4..7): the part
holds the same values as the whole at its years and nothing elsewhere, since the series always starts at
year 1.

    python3 xw_growth_reference.py > xw_growth_reference.txt
"""

import struct

YEARS = range(1, 9)
RANGES = [(1, 8), (4, 7)]


def f32(x):
    return struct.unpack('f', struct.pack('f', x))[0]


out = []


def put(kind, field, idx, value):
    out.append('%s %s %s %r' % (kind, field, ' '.join(str(i) for i in idx), float(value)))


# Per projection: scale factor, population by year, the bases and the rates by year (rates of every year,
# also of the last, which no value uses).
CASES = {
    1: dict(scaler=2.0,
            pop=[41000, 41900, 42750, 0, 44600, 45480, 46300, 47150],
            gdp=3.75, gdp_rate=[4.5, -2.25, 0.0, 7.125, 12.5, -8.75, 3.0, 99.0],
            cereal=820.5, cereal_rate=[-3.5, 6.0, 1.25, 0.0, -12.0, 9.5, 2.75, -40.0]),
    2: dict(scaler=1.0,
            pop=[98000, 99100, 100350, 101420, 102600, 103900, 104770, 106010],
            gdp=11.2, gdp_rate=[1.0, 2.0, 3.0, -4.0, 5.0, 6.5, -7.5, 8.0],
            cereal=2950.0, cereal_rate=[10.0, -10.0, 15.5, 3.25, -1.5, 0.5, 22.0, 5.0]),
}

for p, c in CASES.items():
    put('set', 'Scaler', (p,), c['scaler'])
    for y in YEARS:
        put('set', 'Pop', (p, y), c['pop'][y - 1])
        put('set', 'VarData', (p, 1, 6, y), f32(c['gdp_rate'][y - 1]))
        put('set', 'VarData', (p, 5, 3, y), f32(c['cereal_rate'][y - 1]))
    put('set', 'VarData', (p, 1, 5, 1), f32(c['gdp']))
    put('set', 'VarData', (p, 5, 2, 1), f32(c['cereal']))

    def series(base, factor, rates):
        g = {1: f32(f32(base) * factor)}
        for y in range(2, 9):
            g[y] = f32(g[y - 1] * (1 + f32(rates[y - 2]) / 100))
        return g

    gdp = series(c['gdp'], 1000000.0, c['gdp_rate'])
    cereal = series(c['cereal'], 1000.0, c['cereal_rate'])
    total = {y: f32(c['scaler'] * c['pop'][y - 1]) for y in YEARS}
    per_person = {y: (f32(gdp[y] / total[y]) if total[y] != 0 else 0.0) for y in YEARS}

    for (sec, ind, values) in ((1, 4, gdp), (1, 5, per_person), (5, 3, cereal)):
        for (first, last) in RANGES:
            for y in YEARS:
                put('expect', 'Value', (p, sec, ind, first, last, y), values[y] if first <= y <= last else 0.0)

print('# Made by xw_growth_reference.py; do not edit by hand.')
print('\n'.join(out))
