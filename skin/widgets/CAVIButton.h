#pragma once

#include "framework/CAnimateCtrl.h"
#include "framework/CButton.h"
#include "framework/CString.h"
#include "skin/GUIItem.h"

// The animation button (AVIBUTTON): an owner-drawn button over which its clip plays once on every
// double click. The animation window is made on the first double click and stays; single clicks
// stay with the button and never reach its owner.
class CAVIButton : public CButton, public CGUIItem
{
public:
    CAVIButton();
    ~CAVIButton() override = default;

    void SetVideoPath(const CString& path) { m_videoPath = path; }
    // Kept with the button; the clip plays without sound.
    void SetSoundPath(const CString& path) { m_soundPath = path; }
    const CString& GetVideoPath() const { return m_videoPath; }
    const CString& GetSoundPath() const { return m_soundPath; }
    BOOL IsAnimationOpen() const { return m_animationOpen; }

    BOOL DrawItem(DRAWITEMSTRUCT* dis) override;

protected:
    const MessageMap* GetMessageMap() const override;
    LRESULT OnCreate(WPARAM, LPARAM);
    LRESULT OnClicked(WPARAM, LPARAM) { return 0; }
    LRESULT OnDoubleClicked(WPARAM, LPARAM);

    CAnimateCtrl m_animation;
    CString m_videoPath;
    CString m_soundPath;
    BOOL m_animationOpen = FALSE;
};
