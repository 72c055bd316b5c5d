#pragma once

#include "library/gui/textpanes/abstracttextreader.h"

// The read-only pane of the message windows: a right click shows no built-in menu but emits
// customContextMenuRequested, and the owning window builds and shows its own.
class TextReader final : public AbstractTextReader
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TextReader)

public:
    explicit TextReader(QWidget *parent = nullptr);
    ~TextReader() override;
};
