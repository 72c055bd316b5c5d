#pragma once

#include <memory>

#include <QCoreApplication>
#include <QString>
#include <QTranslator>

namespace testsupport {

// Installs the program's compiled-in English catalogue (":build/client_en.qm", linked with
// dorvanel::resources), so that widgets under test show their texts instead of their message ids.
// The catalogue is removed again when the returned translator is destroyed; null when it did not
// load, or when the test program runs no application to install it in.
inline std::unique_ptr<QTranslator> installEnglishCatalogue()
{
    if (QCoreApplication::instance() == nullptr)
        return nullptr;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral(":build/client_en.qm")) ||
        !QCoreApplication::installTranslator(translator.get()))
        return nullptr;
    return translator;
}

} // namespace testsupport
