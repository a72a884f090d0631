#!/usr/bin/env python3
"""Reference values of the fiscal-space calculation, for fs_reference_test.cpp.

Two projections over the years 2010-2030 (year indexes 1..21), computed here straight from the rules of
the calculation: the ten financial indicators and the six fiscal-space-for-health series of three
scenarios, year by year over the health-system years F..L, and 0 outside them.

Projection 1 has the health-system years 3..19, a GDP that changes unevenly every year, a population that
changes every year (so that every per-capita value and every "since the first year" difference depends on
its own year), three scenarios whose assumptions differ in every field (a GDP adjustment below, at and
above 100, aid and private multipliers below, at and above 100, revenue and health shares moving up and
down). Projection 2 has one health-system year (F = L = 5), where the scenario's values take the year and
the increases stay 0.

The scenario GDP is the program's own choice where the rules leave it open: the GDP of the year (in units of
1000) with the adjustment growing in a straight line from none at F to its full size at L.

    python3 fs_reference.py > fs_reference.txt
"""

out = []


def put(kind, field, idx, value):
    out.append('%s %s %s %r' % (kind, field, ' '.join(str(i) for i in idx), float(value)))


Y = 21
POP = {t: 2.0e6 * (1 + 0.031 * t) + 45000.0 * ((t * 7) % 5) - 1300.0 * t * t for t in range(1, Y + 1)}
for t in range(1, Y + 1):
    put('set', 'Pop', (t,), POP[t])

CASES = {
    1: dict(F=3, L=19,
            gdp={t: 5200.0 * (1.043 ** t) + 310.0 * ((t * 3) % 7) - 95.0 * (t % 4) for t in range(1, Y + 1)},
            revenue=17.35, health=8.6, aid=1.27, private=2.41,
            domrev=(19.0, 15.25, 25.5), healthprop=(9.5, 7.75, 12.0), adj=(100.0, 87.5, 118.0),
            aidmult=(100.0, 60.0, 150.0), privmult=(80.0, 100.0, 131.0)),
    2: dict(F=5, L=5,
            gdp={t: 880.0 + 37.0 * t + 11.0 * ((t * 5) % 3) for t in range(1, Y + 1)},
            revenue=22.0, health=11.3, aid=0.0, private=3.9,
            domrev=(24.0, 21.5, 30.0), healthprop=(12.0, 10.0, 15.5), adj=(104.0, 100.0, 93.0),
            aidmult=(100.0, 120.0, 70.0), privmult=(100.0, 90.0, 115.0)),
}


def linear(F, L, a, b):
    """A straight line from a at F to b at L, built forward from F; with L = F the last value wins."""
    x = {F: a}
    x[L] = b
    n = L - F
    for t in range(F + 1, L):
        x[t] = x[t - 1] + (x[L] - x[F]) / n
    return x


for p, c in CASES.items():
    F, L = c['F'], c['L']
    put('set', 'Years', (p, F), L)
    for t in range(1, Y + 1):
        put('set', 'GDP', (p, t), c['gdp'][t])
    put('set', 'Revenue', (p,), c['revenue'])
    put('set', 'HealthShare', (p,), c['health'])
    put('set', 'Aid', (p,), c['aid'])
    put('set', 'Private', (p,), c['private'])
    for s in (1, 2, 3):
        put('set', 'DomRev', (p, s), c['domrev'][s - 1])
        put('set', 'HealthProp', (p, s), c['healthprop'][s - 1])
        put('set', 'Adj', (p, s), c['adj'][s - 1])
        put('set', 'AidMult', (p, s), c['aidmult'][s - 1])
        put('set', 'PrivMult', (p, s), c['privmult'][s - 1])

    for s in (1, 2, 3):
        X = {k: {t: 0.0 for t in range(1, Y + 1)} for k in range(1, 11)}
        H = {(a, u): {t: 0.0 for t in range(1, Y + 1)} for a in (1, 2, 3) for u in (1, 2)}
        years = range(F, L + 1)
        mill = {t: POP[t] / 1000000 for t in years}
        for t in years:
            share = (t - F) / (L - F) if L > F else 1.0
            X[1][t] = c['gdp'][t] / 1000.0 * (1.0 + (c['adj'][s - 1] / 100.0 - 1.0) * share)
            X[2][t] = X[1][t] * 1000 / mill[t]
        X[4].update(linear(F, L, c['revenue'], c['domrev'][s - 1]))
        for t in years:
            X[3][t] = X[4][t] / 100 * X[1][t]
        X[6].update(linear(F, L, c['health'], c['healthprop'][s - 1]))
        for t in years:
            X[5][t] = X[3][t] * 1000 * (X[6][t] / 100)
        X[8].update(linear(F, L, 100.0, c['aidmult'][s - 1]))
        for t in years:
            X[7][t] = (c['aid'] / 100) * (X[1][t] * 1000) * (X[8][t] / 100)
        X[10].update(linear(F, L, 100.0, c['privmult'][s - 1]))
        for t in years:
            X[9][t] = (c['private'] / 100) * (X[1][t] * 1000) * (X[10][t] / 100)
        for t in years:
            H[1, 1][t] = X[5][t] + X[7][t] + X[9][t]
            H[1, 2][t] = H[1, 1][t] / mill[t]
        for t in range(F + 1, L + 1):
            H[2, 1][t] = H[1, 1][t] - H[1, 1][F]
            H[2, 2][t] = H[1, 2][t] - H[1, 2][F]
            H[3, 1][t] = X[5][t] - X[5][F]
            H[3, 2][t] = (X[5][t] - X[5][F]) / mill[t]
        for t in range(1, Y + 1):
            for k in range(1, 11):
                put('expect', 'X', (p, k, s, t), X[k][t])
            for (a, u), series in H.items():
                put('expect', 'H', (p, a, u, s, t), series[t])

print('# Fiscal-space reference case: see fs_reference.py')
print('\n'.join(out))
