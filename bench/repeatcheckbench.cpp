// The cost of taking a select's reply whose rows repeat one record: the revision history of a
// document read as n rows of one revision (the same document, the same start), against the same
// reply of n revisions (n starts), each checked and taken by records::takenReply as every read
// is. Each reply is parsed, checked row by row, and given back (the repeats once, the revisions
// whole). The two are run in pairs, alternating, and the medians of each size and of their ratios
// are printed, with the growth of each side's median time from the first size to the last.
//
// Usage: repeatcheck_bench [pairs] [sizes...]   (5 pairs; sizes 5000 10000 20000)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/medians.h"
#include "library/common/opcode.h"
#include "library/records/selectanswers.h"
#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"

namespace {

// A history of n rows of document 20: all of one revision, or each its own.
std::string history(int rows, bool oneRevision)
{
    yvex::data::SelectDocumentReply reply;
    for (int row = 0; row < rows; ++row) {
        yvex::data::Document *document = reply.add_document();
        document->set_document_id(20);
        document->set_document_folder_id(3);
        document->set_document_name("Meeting notes");
        document->set_document_body("<p>The notes of the weekly meeting, as revised.</p>");
        const int second = oneRevision ? 0 : row;
        char from[40];
        std::snprintf(from, sizeof from, "2024-03-01 %02d:%02d:%02d.%06d", second / 3600 % 24,
                      second / 60 % 60, second % 60, second / 86400);
        document->mutable_sys_period()->set_from(from);
    }
    return reply.SerializeAsString();
}

double taken(const std::string &request, const std::string &reply, std::size_t expected)
{
    const auto start = std::chrono::steady_clock::now();
    const std::optional<std::string> answer =
        records::takenReply(common::opcode::SelectDocument, request, reply);
    const double seconds = bench::secondsSince(start);
    yvex::data::SelectDocumentReply read;
    if (!answer || !read.ParseFromString(*answer) ||
        static_cast<std::size_t>(read.document_size()) != expected) {
        std::fprintf(stderr, "the reply was not taken as expected\n");
        std::exit(1);
    }
    return seconds;
}

} // namespace

int main(int argc, char **argv)
{
    const bench::Run run = bench::runArguments(argc, argv, {5, {5000, 10000, 20000}});
    yvex::data::SelectDocumentRequest select;
    select.set_document_id(20);
    select.mutable_sys_period()->set_from("1400-01-01 00:00:00");
    select.mutable_sys_period()->set_to("9999-12-31 00:00:00");
    const std::string request = select.SerializeAsString();
    std::vector<bench::PairedFigures> figures;
    for (const int rows : run.sizes) {
        const std::string repeated = history(rows, true);
        const std::string distinct = history(rows, false);
        figures.push_back(bench::alternatedPairs(
            run.pairs, std::to_string(rows) + " rows", "one revision repeated",
            "distinct revisions", [&] { return taken(request, repeated, 1); },
            [&] { return taken(request, distinct, static_cast<std::size_t>(rows)); }));
    }
    bench::printBySize("The repeat check", "rows", "one revision repeated", "distinct revisions",
                       run.sizes, figures);
    return 0;
}
