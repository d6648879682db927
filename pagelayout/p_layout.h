#pragma once
// One placed frame of the page layout: where it stands on which page, how
// large it is, which image it shows, how that image is cropped and turned,
// its mask and overlay with their turns, and its caption. A record changes
// only as a whole, through loader.

#include <cstdint>

#include <QString>

#include "platform/numbers.h"

class p_layout {
  public:
    int32_t m_x_pt = 0;     // left edge, points from the printable area's left edge
    int32_t m_y_pt = 0;     // top edge, points from the printable area's top edge
    float m_x_size = 0;     // width on the page, points (after the frame's turn)
    float m_y_size = 0;     // height on the page, points
    int32_t m_page = 0;     // page, from 1
    int32_t m_image = 0;    // image number
    int32_t m_rot = 0;      // quarter turns of the image, positive clockwise
    int32_t m_mask = 0;     // mask number, 0 for none
    float cx_loc = 0;       // crop left, fraction of the unturned image's width
    float cy_loc = 0;       // crop top, fraction of its height
    float m_cx_size = 0;    // crop width, fraction
    float m_cy_size = 0;    // crop height, fraction
    int32_t overlay = 0;    // overlay number, 0 for none
    int32_t rotation_m = 0; // quarter turns of the mask
    int32_t rotation_o = 0; // quarter turns of the overlay
    QString caption;

    int32_t x_pt() const { return m_x_pt; }
    int32_t y_pt() const { return m_y_pt; }
    void loader(int32_t page, int32_t x_pt, int32_t y_pt, int32_t rot, float x_size, float y_size,
                int32_t image, int32_t mask, int32_t rot_m, float cx_pt, float cy_pt, float cx_size,
                float cy_size, int32_t over, int32_t rot_o, const QString& cap) {
        m_page = page;
        m_x_pt = x_pt;
        m_y_pt = y_pt;
        m_rot = rot;
        m_x_size = x_size;
        m_y_size = y_size;
        m_image = image;
        m_mask = mask;
        rotation_m = rot_m;
        cx_loc = cx_pt;
        cy_loc = cy_pt;
        m_cx_size = cx_size;
        m_cy_size = cy_size;
        overlay = over;
        rotation_o = rot_o;
        caption = cap;
    }
    float x_size() const { return m_x_size; }
    float y_size() const { return m_y_size; }
    int32_t page() const { return m_page; }
    int32_t image() const { return m_image; }
    int32_t rot() const { return m_rot; }
    int32_t mask() const { return m_mask; }
    float cx_pt() const { return cx_loc; } // a fraction, in spite of the name
    float cy_pt() const { return cy_loc; }
    float cx_size() const { return m_cx_size; }
    float cy_size() const { return m_cy_size; }
    int32_t over() const { return overlay; }
    int32_t rot_m() const { return rotation_m; }
    int32_t rot_o() const { return rotation_o; }
    int32_t x_size_i() const { return veluma::whole(m_x_size); }
    int32_t y_size_i() const { return veluma::whole(m_y_size); }
    QString cap() const { return caption; }
};
