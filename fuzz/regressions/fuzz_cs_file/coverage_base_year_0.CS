<Coverage 2>
Base Year of Coverage
0
Coverage
</Coverage 2>
