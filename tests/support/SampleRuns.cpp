/*
 * Lists named key scripts with their way of starting; the new-character run reuses the example
 * answers of the flow tests.
 */
#include "support/SampleRuns.h"

#include "support/ExampleCharacterFlows.h"

namespace orvex::testing {

std::vector<SampleRun> sampleRuns() {
    std::string refusedAnswers;
    for (int i = 0; i < 12; ++i) {
        refusedAnswers += "abc\n";
    }
    // In the first run the string is split after \x1b because a hex escape would otherwise take in
    // the 7 that follows.
    return {
        {"title_then_exit",
         "x\x1b"
         "7\nn\n7\ny\n",
         StartUp::WithTitle},
        {"refused_answers_scroll", refusedAnswers + "0\n", StartUp::StraightToMenu},
        {"new_character", "1\n" + exampleKeysForAllSections() + "n\n0\n", StartUp::StraightToMenu},
        {"dice_roller", "5\n3\n6\n20\n100\nr\n1\n4\ne\n0\n", StartUp::StraightToMenu},
        {"long_paste", std::string(300, '1') + "\b\b\n", StartUp::StraightToMenu},
        {"missing_file", "3\nno such file here\n\n0\n", StartUp::StraightToMenu},
    };
}

} // namespace orvex::testing
