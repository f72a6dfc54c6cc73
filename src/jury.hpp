// Where the jury value J comes from, for judge mode and the hunt alike.
#pragma once

// answerOrStd: the order in ANS, or the std depth when ANS holds nothing
// but white space (judge mode); answer: the order in ANS (for the hunt, a
// reference program's output); std: the std depth; best: the least depth
// of any order.
enum class Against { answerOrStd, answer, std, best };
