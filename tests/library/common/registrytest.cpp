/*
 * Checks how a Registry holds one user record and answers for its name and password. The tests
 * fill the record whole or by password alone, then read it back, using the generated has_ calls to
 * tell an unset field from one set to an empty or zero value. The first three work on registries
 * of their own; the last reads the process instance and counts on nothing in the same process
 * having filled it.
 */
#include "library/common/registry.h"

#include <gtest/gtest.h>

namespace {

TEST(Registry, EmptyRecordGivesEmptyTexts)
{
    Registry registry;
    EXPECT_EQ(registry.userName(), "");
    EXPECT_EQ(registry.password(), "");

    yvex::data::User user;
    user.mutable_user_security_descriptor(); // descriptor set, password not
    registry.setUser(user);
    EXPECT_TRUE(registry.user().has_user_security_descriptor());
    EXPECT_EQ(registry.password(), "");
}

TEST(Registry, SetPasswordCreatesTheDescriptorOnlyForText)
{
    Registry registry;
    // An empty text must not even create the descriptor, since its mere presence would be visible
    // to readers of the record.
    registry.setPassword("");
    EXPECT_FALSE(registry.user().has_user_security_descriptor());

    registry.setPassword("VERIFIER");
    ASSERT_TRUE(registry.user().has_user_security_descriptor());
    EXPECT_EQ(registry.user().user_security_descriptor().password(), "VERIFIER");
    EXPECT_EQ(registry.password(), "VERIFIER");

    // An empty text leaves a stored verifier alone.
    registry.setPassword("");
    EXPECT_EQ(registry.password(), "VERIFIER");
}

TEST(Registry, SetUserCopiesAndClearEmptiesEveryField)
{
    Registry registry;
    yvex::data::User user;
    user.set_user_id(7);
    user.set_user_name("DIGEST");
    // Zero on purpose: the field counts as present once set, so the copy must report it even
    // though its value equals the default.
    user.set_user_folder_id(0);
    user.mutable_user_security_descriptor()->set_password("VERIFIER");
    user.mutable_user_security_descriptor()->set_audits(3);
    registry.setUser(user);
    user.set_user_id(8); // a copy, not a link
    EXPECT_EQ(registry.user().user_id(), 7);
    EXPECT_EQ(registry.userName(), "DIGEST");
    EXPECT_TRUE(registry.user().has_user_folder_id());
    EXPECT_EQ(registry.password(), "VERIFIER");

    // Replacing takes the new record whole, dropping fields it does not have.
    yvex::data::User other;
    other.set_user_id(9);
    registry.setUser(other);
    EXPECT_FALSE(registry.user().has_user_name());
    EXPECT_FALSE(registry.user().has_user_security_descriptor());

    // The registry holds only an id at this point. The full record goes back in first, so that
    // clear() has a name, a folder and a descriptor to remove.
    registry.setUser(user);
    registry.clear();
    // A serialized size of 0 means that no field is left, including those not checked one by one.
    EXPECT_EQ(registry.user().ByteSizeLong(), 0U);
    EXPECT_FALSE(registry.user().has_user_id());
    EXPECT_FALSE(registry.user().has_user_folder_id());
    EXPECT_EQ(registry.userName(), "");
}

TEST(Registry, ProcessInstanceStartsEmpty)
{
    EXPECT_EQ(&Registry::instance(), &Registry::instance());
    EXPECT_EQ(Registry::instance().user().ByteSizeLong(), 0U);
}

} // namespace
