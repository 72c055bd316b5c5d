#pragma once

#include <string>

namespace testsupport {

class TestPeer;

// Reads that cost a round trip to the loopback test server each and whose answers tell which
// read they answer, for tests and benchmarks of code that runs reads off the GUI thread: the peer
// holds one subfolder under each folder 1 to n, and a read of a folder's subfolders (40) answers
// that subfolder's name. The reads go under the session of a log-on (testlogon.h).
//
//     testsupport::seedSubfolders(peer, 8);
//     const testsupport::SubfolderRead read = testsupport::readSubfolder(3);
//     EXPECT_EQ(read.name, testsupport::subfolderName(3));

// A read's answer: the folder read and the name of its subfolder, empty when the read failed (no
// answer, an error pair, a reply that does not parse or holds another number of folders).
struct SubfolderRead
{
    int parent = 0;
    std::string name;
};

// The name the peer gives the subfolder of a folder.
std::string subfolderName(int parent);

// Gives each folder 1 to count one subfolder in the peer's store.
void seedSubfolders(TestPeer &peer, int count);

// Reads the subfolders of the folder through the server link; safe on any thread.
SubfolderRead readSubfolder(const int &parent);

} // namespace testsupport
