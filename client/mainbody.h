#pragma once

class QString;
class TimeZoneDatabase;

// The program's main body, called by the process entry with the command line. In order: ignores
// SIGPIPE; creates the application object; opens the system log under the application name; sets
// the window icon; registers the compiled-in resources; sets the application name, version,
// organization name and domain; installs the English catalogue when it loads; registers the
// time-zone table's load for the first use of the process-wide table; loads the spelling service from temporary copies of the compiled-in files; registers the
// record meta types; creates the application component (which opens the console and starts the
// clock) and runs the event loop.
//
// Then it shuts down: deletes the windows still open, writes back and releases the settings,
// deletes the application object (and with it the component bus), removes the spelling copies and
// drops the translator. Returns the event loop's result (0 after a log-off), or 1 after an
// exception that escaped the loop, which is logged as the critical message "Dorvanel Client
// uncaught exception!". The process-wide services go at process exit; none of them holds a GUI
// object.
int runMainBody(int argc, char *argv[]);

// Loads the time-zone table from a temporary copy of the table at the path (removed again before
// returning). A table that cannot be read is logged as a critical message and leaves the table
// empty; the program goes on without time zones. True when the table loaded. The first form
// loads into the process-wide table, the second into the database given.
bool loadTimeZoneTable(const QString &path);
bool loadTimeZoneTable(const QString &path, TimeZoneDatabase &database);
