#include "Analysis.h"

#include "AnalysisPass.h"

#include <memory>

// Each pass's maker lives in the pass's own file; a new pass is that file and one line below.
std::unique_ptr<AnalysisPass> makeSizePass(const FileEntryList&, const RunOptions&, SimilarEntries&);
std::unique_ptr<AnalysisPass> makeWholeNamePass(const FileEntryList&, const RunOptions&, SimilarEntries&);
std::unique_ptr<AnalysisPass> makeTokenPass(const FileEntryList&, const RunOptions&, SimilarEntries&);

void analyseEntries(const FileEntryList& entries, const RunOptions& options, const RunState& state,
                    RunObserver& observer, SimilarEntries& out)
{
    // The passes in list order, each with the options that ask for it. A maker is called only
    // when its pass runs, so a pass costs nothing unless chosen.
    const struct
    {
        bool chosen;
        std::unique_ptr<AnalysisPass> (*make)(const FileEntryList&, const RunOptions&, SimilarEntries&);
    } passes[] = {
        {options.sameSize, makeSizePass},
        {options.nameMode == NameMode::WholeNames, makeWholeNamePass},
        {options.nameMode.has_value() && options.nameMode != NameMode::WholeNames, makeTokenPass},
    };
    for (const auto& pass : passes) {
        if (pass.chosen)
            runPass(*pass.make(entries, options, out), entries.size(), state, observer);
    }
}
