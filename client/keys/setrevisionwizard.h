#pragma once

#include <cstdint>
#include <string>

#include "client/keys/setattributewizard.h"

// Changes the revision a document key opens on the revision page. Finish is enabled for the
// current revision, or for an earlier one that is selected: a key is never given an empty
// revision. The introduction names the document first and the user second.
class SetRevisionWizard final : public SetAttributeWizard
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SetRevisionWizard)

public:
    SetRevisionWizard(const QString &objectName, const QString &userName, QWidget *parent,
                      std::int32_t documentId);
    ~SetRevisionWizard() override;

    bool currentRevision() const;
    // The chosen revision's start as the server sent it (UTF-8); empty without a selection.
    std::string revisionSysStart() const;
};
