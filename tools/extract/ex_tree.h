#pragma once
// The extract tool's indicator tree: the seven sources (demography 1, family planning 3, AIDS impact 4,
// PMTCT 8, HIV vaccine 13, child survival 15, uncertainty 23), their sections and the indicators each
// module's display-indicator table offers to the extract tool.

#include <string>
#include <vector>

#include "tools/extract/ex_data.h"

// The demography categories shown under AIDS impact, and the demography indicators offering a sex choice.
bool QMIsHIVCategory(int category);
bool QMIsSexChoiceIndicator(int id);

std::string GetEXModuleName(int m);  // empty for an id that is no source
int GetEXNumSections(int m);         // 1 for an id that is no source
std::string GetEXSectionName(int m, int s);
// Appends the names of the indicators of section s of module m in table order; answers the owner module
// whose table holds them (demography for the AIDS-impact sections 1..8).
int ListEXSectionIndicators(int m, int s, std::vector<std::string>& list);
int GetEXIndicatorId(int t, const std::string& name);
int GetEXExtractFlag(int t, int s, int id);
int GetEXIndicatorDecimals(int m, int s, int id);
// True when the family-planning indicator offers a choice of methods; true for the HIV-vaccine and
// AIDS-impact indicators that offer a choice of sex.
bool VKIndicatorByMethod(int id);
bool ZRIndicatorBySex(int id);
bool HVIndicatorBySex(int id);

// One node of the tree in depth-first order; Parent is the index of its parent node, -1 at the top.
struct TEXTreeNode {
  int Parent = -1;
  std::string Text;
};

// Rebuilds IndList (one object per node, its index equal to its absolute index) and the nodes for the
// modules in AllModIds. UAAvailable is set when the uncertainty module is in the tree.
void BuildEXIndicatorTree(const GB_TModSet& AllModIds, TIndList& IndList, std::vector<TEXTreeNode>& Nodes,
                          bool& UAAvailable);
