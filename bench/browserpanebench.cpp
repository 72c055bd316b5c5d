// The cost of listing a large folder: adding 10,000 documents to the document browser's main pane
// (each looked up by its identity before it is appended, its record kept in the item) against
// appending 10,000 plain texts to a bare QListWidget, as a ratio from one run.
//
// Usage: browserpane_bench

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <QApplication>
#include <QListWidget>

#include "document3.pb.h"

#include "client/documents/mainpanelistwidget.h"

namespace {

constexpr int documentCount = 10000;

double seconds(const std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    std::vector<yvex::data::Document> documents;
    for (int index = 0; index < documentCount; ++index) {
        yvex::data::Document document;
        document.set_document_id(index + 1);
        document.set_document_folder_id(7);
        document.set_document_name("Document " + std::to_string(index));
        documents.push_back(document);
    }

    MainPaneListWidget pane(nullptr);
    auto start = std::chrono::steady_clock::now();
    for (const yvex::data::Document &document : documents)
        pane.addDocumentItem(document);
    const double paneSeconds = seconds(start);

    QListWidget bare;
    start = std::chrono::steady_clock::now();
    for (const yvex::data::Document &document : documents)
        bare.addItem(QString::fromStdString(document.document_name()));
    const double bareSeconds = seconds(start);

    std::printf("main pane: %d documents in %.1f ms\n", pane.count(), paneSeconds * 1000);
    std::printf("bare list: %d texts in %.1f ms\n", bare.count(), bareSeconds * 1000);
    std::printf("ratio: %.2f\n", paneSeconds / bareSeconds);
    return 0;
}
