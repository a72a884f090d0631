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
5

Selected Indicators

ModId, SecId, IndId = 1,1,1
Region       = 0,0
Sex          = 0,0
Method       = 

ModId, SecId, IndId = 1,2,8
Region       = 0,0
Sex          = 0,0
Method       = 

ModId, SecId, IndId = 1,3,13
Region       = 0,0
Sex          = 0,0
Method       = 

ModId, SecId, IndId = 1,4,18
Region       = 0,0
Sex          = 0,0
Method       = 

ModId, SecId, IndId = 1,4,19
Region       = 0,0
Sex          = 0,0
Method       = 

