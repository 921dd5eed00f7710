#pragma once
// How hard a solution is to find, as one number that grows with the work a player does.
#include <vector>

struct SolverStep;

// Each step costs 1, plus 2 / (1 + cars that could have left before it): a step where no car
// can leave costs 3, one among many free cars little more than 1. A step that does not take a
// car out (a partial slide to make room) costs 2 more, since such moves are the ones players
// do not see. A level whose cars can all leave at once scores about its car count.
double DifficultyScore(const std::vector<SolverStep>& steps);
