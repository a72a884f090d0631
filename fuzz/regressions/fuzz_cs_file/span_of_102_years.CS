<Child Survival>
<General>
Child Survival data file  - The TALVEK Project
Version =  1.00
First year
2000
Last year
2101
Projection Valid
0
</General>
</Child Survival>
