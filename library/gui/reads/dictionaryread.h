#pragma once

class SpellChecker;

// The signed-in user's own words, read from the server after a log-on (select 35) into the spell
// checker's Hunspell, so that the editors' spell checks know them; the words do not go into the
// checker's entry set. Nothing is asked while the checker has no Hunspell.
//
// The read is a direct read like every other (ServerReads): a reply with a word of another
// user's dictionary is an answer that could not be read, and none of its words is taken. A read
// that fails adds nothing and says nothing: no window asked for it, and the editors check
// spelling without the user's words until the next log-on.
//
//     loadDictionaryWords(*SpellChecker::instance());
void loadDictionaryWords(SpellChecker &checker);
