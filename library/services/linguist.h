#pragma once

#include <QObject>

// The shared translation context of common words. It is never used as an object: common words
// are translated as Linguist::tr("Ok"), Linguist::tr("January"), ... so that every class shares
// one catalogue entry per word (context "Linguist").
class Linguist final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Linguist)

public:
    Linguist();
    ~Linguist() override;
};
