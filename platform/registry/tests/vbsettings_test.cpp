#include "platform/registry/vbsettings.h"

#include "common/regional.h"
#include "common/testsupport/regtestdir.h"
#include "common/vbnum.h"
#include "platform/registry/regionalstore.h"
#include "platform/registry/registry.h"

using namespace winreg;

using SettingsStore = FreshRegistry;

TEST_F(SettingsStore, KeepsVbSemantics) {
    const QString app = "KykloCAD 2014";
    // Missing application, section or key: the default.
    EXPECT_EQ(GetSetting(app, "StartUp", "Avvio Diretto", "0"), "0");
    EXPECT_EQ(GetSetting(app, "StartUp", "Avvio Diretto"), "");

    ASSERT_TRUE(SaveSetting(app, "ToolBar", "Left", "120"));
    ASSERT_TRUE(SaveSetting(app, "Toolbar", "Top", "-999"));
    ASSERT_TRUE(SaveSetting(app, "StartUp", "KykloCAD_Path", "/opt/kyklo/KYKLOCAD 2014/"));
    EXPECT_EQ(GetSetting(app, "TOOLBAR", "left", "-999"), "120");
    EXPECT_EQ(GetSetting("kyklocad 2014", "ToolBar", "Top"), "-999");
    // A stored empty text is a value, not a missing key.
    ASSERT_TRUE(SaveSetting(app, "StartUp", "Azzera Profilo", ""));
    EXPECT_EQ(GetSetting(app, "StartUp", "Azzera Profilo", "1"), "");

    // Where they live.
    QString v;
    EXPECT_TRUE(ReadStringValue(HKEY_CURRENT_USER, "Software\\VB and VBA Program Settings\\KykloCAD 2014\\ToolBar",
                                "Left", &v));
    EXPECT_EQ(v, "120");

    const auto all = GetAllSettings(app, "toolbar");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], std::make_pair(QString("Left"), QString("120")));
    EXPECT_EQ(all[1], std::make_pair(QString("Top"), QString("-999")));
    EXPECT_TRUE(GetAllSettings(app, "Manca").empty());

    // Delete a key, then a section, then the application.
    EXPECT_TRUE(DeleteSetting(app, "ToolBar", "Left"));
    EXPECT_EQ(GetSetting(app, "ToolBar", "Left", "-999"), "-999");
    EXPECT_FALSE(DeleteSetting(app, "ToolBar", "Left"));
    EXPECT_TRUE(DeleteSetting(app, "ToolBar"));
    EXPECT_EQ(GetSetting(app, "ToolBar", "Top", "x"), "x");
    EXPECT_EQ(GetSetting(app, "StartUp", "KykloCAD_Path"), "/opt/kyklo/KYKLOCAD 2014/");
    EXPECT_TRUE(DeleteSetting(app));
    EXPECT_EQ(GetSetting(app, "StartUp", "KykloCAD_Path", "-"), "-");
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, SettingsKey(app)));

    // Empty names store nothing.
    EXPECT_FALSE(SaveSetting("", "S", "K", "v"));
    EXPECT_FALSE(SaveSetting(app, "", "K", "v"));
    EXPECT_FALSE(SaveSetting(app, "S", "", "v"));
}

TEST_F(SettingsStore, ProgramSeparatorsPersistInTheStore) {
    InstallRegionalStore();
    // Nothing stored: the locale's separators.
    EXPECT_EQ(ProgramSeparators(), LocaleSeparators());

    SetProgramSeparators(NumberSeparators{',', '.'});
    QString d, t;
    EXPECT_TRUE(ReadStringValue(HKEY_CURRENT_USER, "Control Panel\\International", "sDecimal", &d));
    EXPECT_TRUE(ReadStringValue(HKEY_CURRENT_USER, "Control Panel\\International", "sThousand", &t));
    EXPECT_EQ(d, ",");
    EXPECT_EQ(t, ".");

    // Another start reads them back, and the number helper uses them.
    WriteStringValue(HKEY_CURRENT_USER, "Control Panel\\International", "sDecimal", ".");
    WriteStringValue(HKEY_CURRENT_USER, "Control Panel\\International", "sThousand", ",");
    ReloadProgramSeparators();
    EXPECT_EQ(ProgramSeparators(), (NumberSeparators{'.', ','}));
    EXPECT_DOUBLE_EQ(vb::CDbl("1,234.5"), 1234.5);

    // A value that cannot be a separator falls back on the locale.
    WriteStringValue(HKEY_CURRENT_USER, "Control Panel\\International", "sThousand", "..");
    ReloadProgramSeparators();
    EXPECT_EQ(ProgramSeparators(), LocaleSeparators());

    // Back to what every other test expects, without a store.
    SetRegionalStore(RegionalStore{});
    SetProgramSeparators(NumberSeparators{',', '.'});
}
