// The solver: choosing a puzzle, the board, letter entry, the solution,
// finishing and saving.
#pragma once

#include <string>

constexpr int SolveView = 0;
constexpr int ConstructionView = 1;

void ChoosePuzzle();
void DrawBoard(const std::string& name, int view);
void BeginEntry();
void ShowSolution();
void SavePuzzle();
void FinishPuzzle();
void PrintDialog();
