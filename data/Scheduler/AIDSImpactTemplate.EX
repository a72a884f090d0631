Extract data file
Version =  1.20
DataList Selection
1
FormExcel Selection
0
Transpose Selection
0
Number of Chosen Projections
1
Chosen Projections
ModelCountry.PJN

Number of Selected Indicators
3

Selected Indicators

ModId, SecId, IndId = 4,1,34
Region       = 0,0
Sex          = 0,0
Method       = 

ModId, SecId, IndId = 4,1,36
Region       = 0,0
Sex          = 0,0
Method       = 

ModId, SecId, IndId = 4,1,38
Region       = 0,0
Sex          = 0,0
Method       = 

